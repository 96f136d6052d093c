/*
 * Drives the wrapped action with its progress reshaped by easeIn, forwarding start and stop so
 * both run in step.
 */
#include "stage/EaseIn.hpp"

#include "stage/Easing.hpp"
#include "stage/Log.hpp"

namespace stage {

EaseIn* EaseIn::create(ActionInterval* action, float rate) {
    return makeAutoreleased<EaseIn>(action, rate);
}

bool EaseIn::init(ActionInterval* action, float rate) {
    if (!action) {
        log("ease in: no action to ease");
        return false;
    }
    inner_ = action;
    rate_ = rate;
    return initWithDuration(action->getDuration());
}

void EaseIn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseIn::update(float t) {
    // With rate 2, half of the time gives a quarter of the way.
    inner_->update(easeIn(t, rate_));
}

void EaseIn::stop() {
    ActionInterval::stop();
    inner_->stop();
}

}  // namespace stage
