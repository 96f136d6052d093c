// Scheduler: per-frame updates and timers, advanced by the dt it is given.
//
// One tick runs, in this order: the action manager; the per-frame updates in the
// order they were scheduled; the interval and one-shot timers in the order they were
// scheduled. Only running nodes (on the stage) tick; the others wait.
//
// Timers count game time. A timer's first tick only starts its clock (as an action's
// first step applies t = 0), so a one-shot of delay 0 fires on the next tick, never
// inside the call that scheduled it. While a one-shot is pending, scheduling the same
// selector again changes nothing. A timer or update scheduled during a tick starts on
// the following tick. Unscheduling, also from inside the call itself, takes effect at
// once; the current call runs to its end.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "stage/core/SelectorKey.hpp"

namespace stage {

class ActionManager;
class Node;

class Scheduler {
  public:
    void setActionManager(ActionManager* manager) { actions_ = manager; }

    void scheduleUpdate(Node* target);
    void unscheduleUpdate(Node* target);
    [[nodiscard]] bool isUpdateScheduled(const Node* target) const;

    // interval: seconds between calls (0 = every tick) or, when `once`, the delay.
    void schedule(Node* target, const SelectorKey& key, std::function<void(float)> fn, float interval,
                  bool once);
    void unschedule(const SelectorKey& key);
    [[nodiscard]] bool isScheduled(const SelectorKey& key) const;
    // Timers and the per-frame update of `target`.
    void unscheduleAllFor(const Node* target);
    void clear();

    void tick(float dt);

    // Game seconds until a tick could change anything: the nearest of the running
    // actions' changes (ActionManager::secondsUntilChange) and the running nodes'
    // timers (0 for one that has not started its clock); kNeverDue when nothing waits.
    // Per-frame updates do not count: they look at what input, actions and timers
    // change, and they run in every frame that is stepped.
    [[nodiscard]] double secondsUntilDue() const;

  private:
    struct Update {
        Node* target;
        bool fresh;
    };
    struct Timer {
        Node* target;
        SelectorKey key;
        std::function<void(float)> fn;
        double interval;
        double elapsed;  // double, compared with kTimeEpsilon: 48 frames of 1/60 s reach 0.8 s
        bool once;
        bool started;
        bool fresh;
    };
    void compact();

    ActionManager* actions_ = nullptr;
    std::vector<Update> updates_;
    std::vector<std::unique_ptr<Timer>> timers_;  // stable while a call adds timers
    bool ticking_ = false;
    bool needsCompact_ = false;
};

}  // namespace stage
