/*
 * Drives one inner action through endless rounds, keeping the round's clock itself because the
 * whole never reaches an end. Each step feeds the inner action its progress and restarts it
 * between rounds. A stop that arrives during a step is only noted, and the step carries it out
 * once its loop has ended.
 */
#include "stage/actions/RepeatForever.hpp"

#include <algorithm>

#include "stage/core/Log.hpp"
#include "stage/core/TimeTolerance.hpp"

namespace stage {

RepeatForever* RepeatForever::create(FiniteTimeAction* action) {
    return makeAutoreleased<RepeatForever>(action);
}

bool RepeatForever::init(FiniteTimeAction* action) {
    if (!action) {
        log("repeat forever: no action to repeat");
        return false;
    }
    inner_ = action;
    return true;
}

void RepeatForever::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstStep_ = true;
    stopped_ = false;
    stopPending_ = false;
    inner_->startWithTarget(target);
}

void RepeatForever::step(float dt) {
    if (stopped_) return;
    // Same clock as an interval action: the first step applies t = 0.
    if (firstStep_) {
        firstStep_ = false;
    } else {
        elapsed_ += dt;
    }
    stepping_ = true;
    const float d = inner_->getDuration();
    if (d <= 0) {
        inner_->update(1);
        if (!stopPending_) inner_->startWithTarget(target_);
    } else {
        // With d = 0.5, elapsed_ at 0.4 and a dt of 0.7 the clock reads 1.1: two rounds end here
        // and the third continues at 0.1, progress 0.2.
        while (elapsed_ + kTimeEpsilon >= d) {
            inner_->update(1);
            elapsed_ = std::max(0.0, elapsed_ - d);  // a round ended a hair early starts at 0
            if (stopPending_) break;
            inner_->startWithTarget(target_);
        }
        if (!stopPending_) inner_->update(static_cast<float>(elapsed_ / d));
    }
    stepping_ = false;
    if (stopPending_) {
        stopPending_ = false;
        stop();
    }
}

double RepeatForever::secondsUntilChange() const {
    const double d = inner_->getDuration();
    if (firstStep_ || stopped_ || d <= 0) return 0;
    return std::max(0.0, std::min(inner_->secondsUntilChangeFrom(elapsed_), d - elapsed_));
}

void RepeatForever::stop() {
    // The request may come from inside the inner action's own update, so its stop has to wait
    // until that call has returned.
    if (stepping_) {
        stopPending_ = true;
        return;
    }
    if (stopped_) return;
    stopped_ = true;
    Action::stop();
    inner_->stop();
}

}  // namespace stage
