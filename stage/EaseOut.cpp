/*
 * Drives the wrapped action with its progress reshaped by easeOut, forwarding start and stop so
 * both run in step.
 */
#include "stage/EaseOut.hpp"

#include "stage/Easing.hpp"
#include "stage/Log.hpp"

namespace stage {

EaseOut* EaseOut::create(ActionInterval* action, float rate) {
    return makeAutoreleased<EaseOut>(action, rate);
}

bool EaseOut::init(ActionInterval* action, float rate) {
    if (!action) {
        log("ease out: no action to ease");
        return false;
    }
    inner_ = action;
    rate_ = rate;
    return initWithDuration(action->getDuration());
}

void EaseOut::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseOut::update(float t) {
    // With rate 2, a quarter of the time gives half of the way.
    inner_->update(easeOut(t, rate_));
}

void EaseOut::stop() {
    ActionInterval::stop();
    inner_->stop();
}

}  // namespace stage
