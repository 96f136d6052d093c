/*
 * Bends progress with easeOut and a rate that init stores beside the wrapped action; ease reads
 * that rate on every call.
 */
#include "stage/actions/EaseOut.hpp"

#include "stage/math/Easing.hpp"

namespace stage {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return makeAutoreleased<EaseOut>(action, rate);
}

bool EaseOut::init(ActionInterval* action, float rate) {
    rate_ = rate;
    return initWithAction(action, "ease out");
}

float EaseOut::ease(float t) const {
    return easeOut(t, rate_);
}

}  // namespace stage
