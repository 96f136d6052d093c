// ActionManager: steps every running node's actions once per tick.
//
// The actions live in their node; the manager keeps the list of nodes that have any.
// Rules the game relies on:
// - adding, stopping and looking up work at once, also from inside a step;
// - an action added during a step takes its first step on the next tick;
// - a call-back that stops any of its node's actions, earlier ones included, leaves
//   the node's other actions stepping in this tick, none skipped;
// - while a node's action steps, the node and the action are kept alive, so a
//   call-back that removes or cleans up the node does not cut the step short;
// - actions of a node that is not running (off the stage) do not step.
#pragma once

#include <cstddef>
#include <vector>

#include "stage/core/Ref.hpp"

namespace stage {

class Action;
class Node;

class ActionManager {
  public:
    void addAction(Action* action, Node* target);
    void removeAllActionsFromTarget(Node* target);
    void removeAction(Action* action, Node* target);
    void update(float dt);
    // Seconds until the next tick could change a running node: 0 while any of their
    // actions moves something each tick (most do), more while all of them only wait
    // (a delay, an animation's frame held), infinity with no action running.
    [[nodiscard]] double secondsUntilChange() const;
    // A node being destroyed drops out of the list.
    void forget(Node* target);
    void clear();

  private:
    void erase(Node* target, std::vector<Ref<Action>>::iterator at);
    void compact();

    // Unsigned: one step before index 0, so that the walk's ++ lands on 0.
    static constexpr std::size_t kBeforeFirst = static_cast<std::size_t>(-1);

    std::vector<Node*> targets_;
    std::size_t tick_ = 0;
    bool stepping_ = false;
    bool needsCompact_ = false;
    std::vector<Action*> fresh_;      // added during the current step: they wait a tick
    Node* steppingTarget_ = nullptr;  // the node whose actions are being walked
    std::size_t cursor_ = 0;          // the index of the action stepping in that walk
};

}  // namespace stage
