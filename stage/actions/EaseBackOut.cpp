/*
 * Plugs the back-out curve into the ease base class: init passes the wrapped action on, ease bends
 * progress through easeBackOut.
 */
#include "stage/actions/EaseBackOut.hpp"

#include "stage/math/Easing.hpp"

namespace stage {

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    return makeAutoreleased<EaseBackOut>(action);
}

bool EaseBackOut::init(ActionInterval* action) {
    return initWithAction(action, "ease back out");
}

float EaseBackOut::ease(float t) const {
    return easeBackOut(t);
}

}  // namespace stage
