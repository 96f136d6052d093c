// Double: a boxed double, for passing a number where an Object is expected (a
// Dictionary entry read from a plist <real>).
//
//     Double* delay = Double::create(0.8);
//     float seconds = static_cast<float>(delay->getValue());
#pragma once

#include "stage/core/Ref.hpp"

namespace stage {

class Double : public Object {
  public:
    static Double* create(double value) { return makeAutoreleased<Double>(value); }
    bool init(double value) {
        value_ = value;
        return true;
    }
    [[nodiscard]] double getValue() const { return value_; }

  private:
    double value_ = 0;
};

}  // namespace stage
