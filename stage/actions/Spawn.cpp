/*
 * Runs a list of actions against one clock. init gathers the children and takes the longest
 * duration, and update turns the spawn's progress into seconds and hands the unfinished children
 * their own fraction. A stop that arrives during update waits until the loop over the children is
 * done.
 */
#include "stage/actions/Spawn.hpp"

#include <algorithm>

#include "stage/core/Log.hpp"

namespace stage {

Spawn* Spawn::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Spawn* Spawn::create(const std::vector<FiniteTimeAction*>& actions) {
    return makeAutoreleased<Spawn>(actions);
}

bool Spawn::init(const std::vector<FiniteTimeAction*>& actions) {
    float longest = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) {
            log("spawn: a null action was skipped");
            continue;
        }
        actions_.push_back({a, false});
        longest = std::max(longest, a->getDuration());
    }
    if (actions_.empty()) {
        log("spawn: no actions");
        return false;
    }
    return initWithDuration(longest);
}

void Spawn::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    stopPending_ = false;
    for (auto& c : actions_) {
        c.finished = false;
        c.action->startWithTarget(target);
    }
}

void Spawn::update(float t) {
    updating_ = true;
    const float now = std::clamp(t, 0.0f, 1.0f) * getDuration();
    const float slack = getDuration() * kBoundarySlack;
    for (auto& c : actions_) {
        if (c.finished) continue;
        const float d = c.action->getDuration();
        // In a 2 s spawn at t = 0.25, now is 0.5: a 0.5 s child gets 1 and a 1 s child gets 0.5. A
        // zero-length child is over in its first step, so it does not reach the division by d.
        const bool over = t >= 1 || now + slack >= d;
        if (stopPending_ && !over) continue;
        if (over) {
            c.finished = true;
            c.action->update(1);
        } else {
            c.action->update(now / d);
        }
    }
    updating_ = false;
    if (stopPending_) {
        stopPending_ = false;
        stopChildren();
    }
}

void Spawn::stop() {
    // Stopping at once would cut off children later in the list that also end in this step.
    if (updating_) {
        stopPending_ = true;
        return;
    }
    stopChildren();
}

void Spawn::stopChildren() {
    ActionInterval::stop();
    for (auto& c : actions_) c.action->stop();
}

}  // namespace stage
