/*
 * Maps overall progress onto rounds of one inner action, finishing as many in an update as the
 * time covers. A stop from inside an update is held back until the loop has ended.
 */
#include "stage/actions/Repeat.hpp"

#include <algorithm>

#include "stage/core/Log.hpp"

namespace stage {

Repeat* Repeat::create(FiniteTimeAction* action, unsigned times) {
    return makeAutoreleased<Repeat>(action, times);
}

bool Repeat::init(FiniteTimeAction* action, unsigned times) {
    if (!action) {
        log("repeat: no action to repeat");
        return false;
    }
    inner_ = action;
    times_ = times;
    return initWithDuration(action->getDuration() * static_cast<float>(times));
}

void Repeat::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    done_ = 0;
    stopPending_ = false;
    roundStarted_ = false;
    if (times_ > 0) {
        inner_->startWithTarget(target);
        // Tells update that round one has begun, so it isn't started twice.
        roundStarted_ = true;
    }
}

void Repeat::update(float t) {
    updating_ = true;
    const float d = inner_->getDuration();
    const float now = std::clamp(t, 0.0f, 1.0f) * getDuration();
    const float slack = getDuration() * kBoundarySlack;
    while (done_ < times_) {
        // With 3 rounds of 0.2 s, t = 0.5 is 0.3 s: round one is over and round two gets progress
        // 0.5. A zero-length action is over at once, so the division below never sees d = 0.
        const bool over = t >= 1 || now + slack >= static_cast<float>(done_ + 1) * d;
        // After a stop, rounds already covered by this step still run, but no partial one.
        if (stopPending_ && !over) break;
        if (!roundStarted_) {
            inner_->startWithTarget(target_);
            roundStarted_ = true;
        }
        if (!over) {
            inner_->update((now - static_cast<float>(done_) * d) / d);
            break;
        }
        inner_->update(1);
        ++done_;
        roundStarted_ = false;
    }
    updating_ = false;
    if (stopPending_) {
        stopPending_ = false;
        stopInner();
    }
}

void Repeat::stop() {
    if (updating_) {
        stopPending_ = true;
        return;
    }
    stopInner();
}

void Repeat::stopInner() {
    ActionInterval::stop();
    inner_->stop();
}

}  // namespace stage
