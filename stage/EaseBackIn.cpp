/*
 * Supplies the easeBackIn curve for a wrapped action, which init hands to initWithAction with its
 * log label.
 */
#include "stage/EaseBackIn.hpp"

#include "stage/Easing.hpp"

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
