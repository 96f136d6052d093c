// Integer: a boxed int, for passing a number where an Object is expected (a
// call-back argument, a Dictionary entry read from a plist <integer>).
//
//     Integer* hits = Integer::create(3);
//     int n = hits->getValue();
#pragma once

#include "stage/core/Ref.hpp"

namespace stage {

class Integer : public Object {
  public:
    static Integer* create(int value) { return makeAutoreleased<Integer>(value); }
    bool init(int value) {
        value_ = value;
        return true;
    }
    [[nodiscard]] int getValue() const { return value_; }

  private:
    int value_ = 0;
};

}  // namespace stage
