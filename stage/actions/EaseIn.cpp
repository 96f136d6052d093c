/*
 * Bends progress with easeIn and a rate that init stores beside the wrapped action; ease reads
 * that rate on every call.
 */
#include "stage/actions/EaseIn.hpp"

#include "stage/math/Easing.hpp"

namespace stage {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    return makeAutoreleased<EaseIn>(action, rate);
}

bool EaseIn::init(ActionInterval* action, float rate) {
    rate_ = rate;
    return initWithAction(action, "ease in");
}

float EaseIn::ease(float t) const {
    return easeIn(t, rate_);
}

}  // namespace stage
