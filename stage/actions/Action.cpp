/*
 * Turns tick times into progress for interval actions and fires instants with a single update(1).
 * startWithTarget resets the state that step and isDone read, so it comes before any step.
 */
#include "stage/actions/Action.hpp"

#include <algorithm>

#include "stage/core/TimeTolerance.hpp"

namespace stage {

Action::~Action() = default;

void Action::startWithTarget(Node* target) {
    target_ = target;
}
void Action::stop() {}

bool ActionInterval::initWithDuration(float duration) {
    duration_ = std::max(duration, 0.0f);
    return true;
}

void ActionInterval::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    firstTick_ = true;
    done_ = false;
}

void ActionInterval::step(float dt) {
    if (firstTick_) {
        firstTick_ = false;
        elapsed_ = 0;
    } else {
        elapsed_ += dt;
    }
    // A zero duration passes this test on the first step, so t = 1 is applied at once and the
    // division below never sees a zero divisor.
    const bool last = elapsed_ + kTimeEpsilon >= duration_;
    update(last ? 1.0f : static_cast<float>(elapsed_ / duration_));
    done_ = last;
}

double ActionInterval::secondsUntilChange() const {
    // The first step applies t = 0, which may well move something.
    if (firstTick_ || done_) return 0;
    return std::max(0.0, secondsUntilChangeFrom(elapsed_));
}

void ActionInstant::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

void ActionInstant::step(float) {
    update(1);
    done_ = true;
}

}  // namespace stage
