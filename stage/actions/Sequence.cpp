/*
 * Plays a list of actions on one timeline. Setup lays them end to end and records where each
 * begins; an update turns overall progress into seconds and walks forward from the first
 * unfinished child. A stop arriving during that walk is deferred until it is over, and only then
 * are the children stopped.
 */
#include "stage/actions/Sequence.hpp"

#include <algorithm>

#include "stage/core/Log.hpp"

namespace stage {

Sequence* Sequence::create(std::initializer_list<FiniteTimeAction*> actions) {
    return create(std::vector<FiniteTimeAction*>(actions));
}

Sequence* Sequence::create(const std::vector<FiniteTimeAction*>& actions) {
    return makeAutoreleased<Sequence>(actions);
}

bool Sequence::init(const std::vector<FiniteTimeAction*>& actions) {
    float total = 0;
    for (FiniteTimeAction* a : actions) {
        if (!a) {
            log("sequence: a null action was skipped");
            continue;
        }
        actions_.emplace_back(a);
        // Filled in step with actions_, so a skipped null leaves no gap: durations 0.5, 0 and 0.5
        // give starts 0, 0.5 and 0.5.
        starts_.push_back(total);
        total += a->getDuration();
    }
    if (actions_.empty()) {
        log("sequence: no actions");
        return false;
    }
    return initWithDuration(total);
}

void Sequence::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    current_ = 0;
    currentStarted_ = false;
    stopPending_ = false;
    // The first child starts with the sequence, as a lone action starts at runAction.
    actions_[0]->startWithTarget(target);
    currentStarted_ = true;
}

void Sequence::update(float t) {
    updating_ = true;
    const float now = std::clamp(t, 0.0f, 1.0f) * getDuration();
    const float slack = getDuration() * kBoundarySlack;
    // For children of 0.5, 0 and 0.5 seconds, a jump from t = 0 to 0.75 gives the first two
    // update(1) and the third (0.75 - 0.5) / 0.5 = 0.5.
    while (current_ < actions_.size()) {
        FiniteTimeAction* child = actions_[current_].get();
        const float start = starts_[current_];
        const float d = child->getDuration();
        // At t = 1 every child is over, whatever rounding did to the sums.
        const bool over = t >= 1 || now + slack >= start + d;
        // Once stopped, run only what this step passes over completely.
        if (stopPending_ && !over) break;
        if (!currentStarted_) {
            child->startWithTarget(target_);
            currentStarted_ = true;
        }
        if (!over) {
            child->update(d > 0 ? (now - start) / d : 1.0f);
            break;
        }
        child->update(1);
        ++current_;
        currentStarted_ = false;
    }
    updating_ = false;
    if (stopPending_) {
        stopPending_ = false;
        stopChildren();
    }
}

double Sequence::secondsUntilChangeFrom(double elapsed) const {
    for (std::size_t i = 0; i < actions_.size(); ++i) {
        const double start = starts_[i];
        const double end = start + actions_[i]->getDuration();
        // A child within kTimeEpsilon of its end counts as over, so the answer comes from the next
        // child instead of a tiny leftover wait.
        if (elapsed + kTimeEpsilon >= end) continue;
        if (elapsed + kTimeEpsilon < start) return 0;
        return std::max(0.0, std::min(actions_[i]->secondsUntilChangeFrom(elapsed - start), end - elapsed));
    }
    return 0;
}

void Sequence::stop() {
    if (updating_) {
        stopPending_ = true;
        return;
    }
    stopChildren();
}

void Sequence::stopChildren() {
    ActionInterval::stop();
    // This reaches children whose turn never came too, so a child's stop() must cope with not
    // having been started.
    for (auto& a : actions_) a->stop();
}

}  // namespace stage
