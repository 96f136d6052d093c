// AccelerometerDispatcher: hands each sample to every registered handler, in order
// of registration, also while the director is paused. Several handlers may be
// registered at once; those that are Objects are kept alive while they are called.
#pragma once

#include <vector>

#include "stage/input/Acceleration.hpp"

namespace stage {

class AccelerometerDispatcher {
  public:
    void add(AccelerometerDelegate* handler);
    void remove(AccelerometerDelegate* handler);
    [[nodiscard]] bool isRegistered(const AccelerometerDelegate* handler) const;
    void removeAll() { handlers_.clear(); }
    // Whether anybody reads the samples (each frame brings one).
    [[nodiscard]] bool hasHandlers() const { return !handlers_.empty(); }

    void deliver(const Acceleration& sample);
    [[nodiscard]] const Acceleration& last() const { return last_; }

  private:
    std::vector<AccelerometerDelegate*> handlers_;
    Acceleration last_;
};

}  // namespace stage
