// Bool: a boxed bool, for passing a flag where an Object is expected (a call-back
// argument, an element of an Array).
//
//     Array* flags = Array::create();
//     flags->addObject(Bool::create(true));
//     bool on = static_cast<Bool*>(flags->firstObject())->getValue();
#pragma once

#include "stage/core/Ref.hpp"

namespace stage {

class Bool : public Object {
  public:
    static Bool* create(bool value) { return makeAutoreleased<Bool>(value); }
    bool init(bool value) {
        value_ = value;
        return true;
    }
    [[nodiscard]] bool getValue() const { return value_; }

  private:
    bool value_ = false;
};

}  // namespace stage
