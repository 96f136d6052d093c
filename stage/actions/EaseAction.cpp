/*
 * Runs an inner action on a reshaped progress value, passing start and stop through to it.
 */
#include "stage/actions/EaseAction.hpp"

#include "stage/core/Log.hpp"

namespace stage {

bool EaseAction::initWithAction(ActionInterval* action, const char* what) {
    if (!action) {
        log("%s: no action to ease", what);
        return false;
    }
    inner_ = action;
    return initWithDuration(action->getDuration());
}

void EaseAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    inner_->startWithTarget(target);
}

void EaseAction::update(float t) {
    // The inner action is never stepped, so its own elapsed time and isDone() do not advance.
    inner_->update(ease(t));
}

void EaseAction::stop() {
    ActionInterval::stop();
    inner_->stop();
}

}  // namespace stage
