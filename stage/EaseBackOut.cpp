/*
 * Drives the wrapped action through the easeBackOut curve, forwarding start, update and stop so
 * both run in step.
 */
#include "stage/EaseBackOut.hpp"

#include "stage/Easing.hpp"
#include "stage/Log.hpp"

namespace stage {

EaseBackOut* EaseBackOut::create(ActionInterval* action) {
    return makeAutoreleased<EaseBackOut>(action);
}

bool EaseBackOut::init(ActionInterval* action) {
    // The duration is read from the action below, so null must fail here first.
    if (!action) {
        log("ease back out: no action to ease");
        return false;
    }
    inner_ = action;
    return initWithDuration(action->getDuration());
}

void EaseBackOut::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseBackOut::update(float t) {
    inner_->update(easeBackOut(t));
}

void EaseBackOut::stop() {
    ActionInterval::stop();
    inner_->stop();
}

}  // namespace stage
