/*
 * Plugs the back-in curve into the ease base class: init passes the wrapped action on, ease bends
 * progress through easeBackIn.
 */
#include "stage/actions/EaseBackIn.hpp"

#include "stage/math/Easing.hpp"

namespace stage {

EaseBackIn* EaseBackIn::create(ActionInterval* action) {
    return makeAutoreleased<EaseBackIn>(action);
}

bool EaseBackIn::init(ActionInterval* action) {
    return initWithAction(action, "ease back in");
}

float EaseBackIn::ease(float t) const {
    return easeBackIn(t);
}

}  // namespace stage
