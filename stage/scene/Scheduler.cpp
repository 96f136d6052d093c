/*
 * Keeps one list of per-frame updates and one of timers, and walks both in tick(). Callbacks may
 * schedule and unschedule while a list is being walked, so removal only nulls an entry's target
 * and compact() erases it once ticking_ is false. Entries added during a tick are marked fresh and
 * skipped until the next one.
 */
#include "stage/scene/Scheduler.hpp"

#include <algorithm>

#include "stage/actions/ActionManager.hpp"
#include "stage/core/TimeTolerance.hpp"
#include "stage/scene/Node.hpp"

namespace stage {

void Scheduler::scheduleUpdate(Node* target) {
    if (isUpdateScheduled(target)) return;
    updates_.push_back({target, ticking_});
}

void Scheduler::unscheduleUpdate(Node* target) {
    for (auto& u : updates_)
        if (u.target == target) {
            u.target = nullptr;
            needsCompact_ = true;
        }
    if (!ticking_) compact();
}

bool Scheduler::isUpdateScheduled(const Node* target) const {
    return std::any_of(updates_.begin(), updates_.end(),
                       [target](const Update& u) { return u.target == target; });
}

// Looks for a live timer by key alone. When one is found its callback stays and the new `fn` is
// dropped; the interval changes only if both the old and the new request repeat.
void Scheduler::schedule(Node* target, const SelectorKey& key, std::function<void(float)> fn, float interval,
                         bool once) {
    for (auto& t : timers_) {
        if (t->target && t->key == key) {
            // A pending call stays as it is; a repeating timer takes the new interval.
            if (!t->once && !once) t->interval = interval;
            return;
        }
    }
    timers_.push_back(std::make_unique<Timer>(
        Timer{target, key, std::move(fn), std::max(interval, 0.0f), 0.0, once, false, ticking_}));
}

void Scheduler::unschedule(const SelectorKey& key) {
    for (auto& t : timers_)
        if (t->target && t->key == key) {
            t->target = nullptr;
            needsCompact_ = true;
        }
    if (!ticking_) compact();
}

bool Scheduler::isScheduled(const SelectorKey& key) const {
    return std::any_of(timers_.begin(), timers_.end(),
                       [&](const auto& t) { return t->target && t->key == key; });
}

void Scheduler::unscheduleAllFor(const Node* target) {
    for (auto& u : updates_)
        if (u.target == target) {
            u.target = nullptr;
            needsCompact_ = true;
        }
    for (auto& t : timers_)
        if (t->target == target) {
            t->target = nullptr;
            needsCompact_ = true;
        }
    if (!ticking_ && needsCompact_) compact();
}

void Scheduler::clear() {
    updates_.clear();
    timers_.clear();
}

void Scheduler::tick(float dt) {
    ticking_ = true;
    if (actions_) actions_->update(dt);

    // Walked by index because an update may append to the vector and move its storage.
    for (std::size_t i = 0; i < updates_.size(); ++i) {
        if (updates_[i].fresh || !updates_[i].target) continue;
        Node* target = updates_[i].target;
        if (!target->isRunning()) continue;
        // Holds the node through the call, which may drop the last other reference to it.
        Ref<Node> keep(target);
        target->update(dt);
    }

    for (std::size_t i = 0; i < timers_.size(); ++i) {
        Timer& t = *timers_[i];
        // A timer whose node is not running keeps its elapsed time and resumes from there.
        if (t.fresh || !t.target || !t.target->isRunning()) continue;
        if (!t.started) {
            t.started = true;
            t.elapsed = 0;
        } else {
            t.elapsed += dt;
        }
        if (t.elapsed + kTimeEpsilon < t.interval) continue;
        const auto elapsed = static_cast<float>(t.elapsed);
        Ref<Node> keep(t.target);
        if (t.once) {
            // Gone before the call, so the call may schedule the selector afresh.
            t.target = nullptr;
            needsCompact_ = true;
            std::function<void(float)> fn = std::move(t.fn);
            fn(elapsed);
        } else {
            // The overshoot is not carried over: with interval 0.5 and steps of 0.3 the clock
            // reads 0, 0.3, 0.6, the call gets 0.6 and counting restarts at 0.
            t.elapsed = 0;
            t.fn(elapsed);
        }
    }

    // Cleared only after both loops, so a timer added by an action or an update also sits out this
    // tick.
    for (auto& u : updates_) u.fresh = false;
    for (auto& t : timers_) t->fresh = false;
    ticking_ = false;
    if (needsCompact_) compact();
}

double Scheduler::secondsUntilDue() const {
    double soonest = actions_ ? actions_->secondsUntilChange() : kNeverDue;
    for (const auto& timer : timers_) {
        const Timer& t = *timer;
        if (!t.target || !t.target->isRunning()) continue;
        // With interval 0.8 and 0.5 elapsed, 0.3 is left; an overdue timer is raised to 0 below.
        const double left = t.fresh || !t.started ? 0.0 : t.interval - t.elapsed;
        soonest = std::min(soonest, std::max(0.0, left));
    }
    return soonest;
}

// remove_if keeps the survivors in order, which is what keeps calls in scheduling order.
void Scheduler::compact() {
    updates_.erase(
        std::remove_if(updates_.begin(), updates_.end(), [](const Update& u) { return !u.target; }),
        updates_.end());
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const auto& t) { return !t->target; }),
                  timers_.end());
    needsCompact_ = false;
}

}  // namespace stage
