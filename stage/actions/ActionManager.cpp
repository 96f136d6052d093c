#include "stage/actions/ActionManager.hpp"

#include <algorithm>

#include "stage/actions/Action.hpp"
#include "stage/scene/Node.hpp"

namespace stage {

void ActionManager::addAction(Action* action, Node* target) {
    if (!action || !target) return;
    target->actions_.emplace_back(action);
    if (!target->inActionList_) {
        target->inActionList_ = true;
        targets_.push_back(target);
    }
    if (stepping_) fresh_.push_back(action);
    action->startWithTarget(target);
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    if (!target || target->actions_.empty()) return;
    // Move out first: stop() may run code that touches the node's list.
    std::vector<Ref<Action>> old;
    old.swap(target->actions_);
    if (target == steppingTarget_) cursor_ = kBeforeFirst;  // walk on in the new list
    for (auto& action : old) action->stop();
    // Hand the buffer back so a running scene keeps stepping without allocating.
    old.clear();
    if (target->actions_.empty()) target->actions_.swap(old);
}

void ActionManager::removeAction(Action* action, Node* target) {
    if (!action || !target) return;
    auto& list = target->actions_;
    auto it =
        std::find_if(list.begin(), list.end(), [action](const Ref<Action>& a) { return a.get() == action; });
    if (it == list.end()) return;
    Ref<Action> keep = *it;
    erase(target, it);
    keep->stop();
}

void ActionManager::forget(Node* target) {
    for (auto& t : targets_)
        if (t == target) t = nullptr;
    target->inActionList_ = false;
    needsCompact_ = true;
    if (!stepping_) compact();
}

void ActionManager::clear() {
    for (Node* t : targets_)
        if (t) t->inActionList_ = false;
    targets_.clear();
    fresh_.clear();
}

double ActionManager::secondsUntilChange() const {
    double soonest = kNeverDue;
    for (const Node* target : targets_) {
        if (!target || !target->isRunning()) continue;
        for (const Ref<Action>& action : target->actions_) {
            if (!action || action->isDone()) continue;
            // An action added this tick takes its first step (t = 0) on the next.
            const bool fresh = std::find(fresh_.begin(), fresh_.end(), action.get()) != fresh_.end();
            soonest = std::min(soonest, fresh ? 0.0 : action->secondsUntilChange());
            if (soonest <= 0) return 0;
        }
    }
    return soonest;
}

void ActionManager::update(float dt) {
    stepping_ = true;
    ++tick_;
    // Index loops: call-backs may add targets and actions while we walk.
    for (std::size_t ti = 0; ti < targets_.size(); ++ti) {
        Node* raw = targets_[ti];
        if (!raw) continue;
        if (raw->actions_.empty()) {
            needsCompact_ = true;
            continue;
        }
        if (!raw->isRunning()) continue;
        Ref<Node> target(raw);
        steppingTarget_ = raw;
        for (cursor_ = 0; cursor_ < target->actions_.size(); ++cursor_) {
            Ref<Action> action = target->actions_[cursor_];
            if (!fresh_.empty() && std::find(fresh_.begin(), fresh_.end(), action.get()) != fresh_.end())
                continue;
            action->step(dt);
            if (action->isDone()) {
                // The action may already be gone (stopped by its own call-back).
                auto& list = target->actions_;
                auto it = std::find_if(list.begin(), list.end(),
                                       [&](const Ref<Action>& a) { return a.get() == action.get(); });
                if (it != list.end()) {
                    erase(raw, it);
                    action->stop();
                }
            }
        }
        steppingTarget_ = nullptr;
        if (target->actions_.empty()) needsCompact_ = true;
    }
    fresh_.clear();
    stepping_ = false;
    if (needsCompact_) compact();
}

void ActionManager::erase(Node* target, std::vector<Ref<Action>>::iterator at) {
    const auto index = static_cast<std::size_t>(at - target->actions_.begin());
    target->actions_.erase(at);
    // An action stopped at or before the one stepping shifts the rest down by one:
    // the walk steps back with them, or the node's next action would miss this tick.
    if (target == steppingTarget_ && index <= cursor_) --cursor_;
}

void ActionManager::compact() {
    auto keep = [](Node* t) {
        if (!t) return false;
        if (t->actions_.empty()) {
            t->inActionList_ = false;
            return false;
        }
        return true;
    };
    targets_.erase(std::remove_if(targets_.begin(), targets_.end(), [&](Node* t) { return !keep(t); }),
                   targets_.end());
    needsCompact_ = false;
}

}  // namespace stage
