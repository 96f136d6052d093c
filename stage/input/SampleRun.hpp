// SampleRun: whether the last N samples in a row all satisfied a test, as a level asks
// of the accelerometer ("shaken hard for four samples", "face down for five"). A sample
// that fails the test starts the count again; the count stops growing at N.
//
//     stage::SampleRun shaken(4, [](const stage::Acceleration& a) { return std::fabs(a.x) > 1; });
//     void didAccelerate(const stage::Acceleration& a) { if (shaken.add(a)) rollTheStone(); }
#pragma once

#include <functional>

#include "stage/input/Acceleration.hpp"

namespace stage {

class SampleRun {
  public:
    using Test = std::function<bool(const Acceleration&)>;

    SampleRun(int needed, Test test);

    // Counts the sample in or starts again; true when the last `needed` samples, this
    // one among them, all satisfied the test.
    bool add(const Acceleration& sample);
    void reset() { count_ = 0; }
    [[nodiscard]] int count() const { return count_; }
    [[nodiscard]] int needed() const { return needed_; }

  private:
    int needed_;
    Test test_;
    int count_ = 0;
};

}  // namespace stage
