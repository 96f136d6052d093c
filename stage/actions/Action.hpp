// Action: something that changes a node over time, run with Node::runAction.
//
// Life of an action: runAction registers it at once (the node's action count and
// getActionByTag see it immediately) and calls startWithTarget. Its first step comes
// on the next tick of the action manager and applies t = 0 (instants fire then);
// elapsed time counts from the tick after that. The step in which the elapsed time
// reaches the duration (within kTimeEpsilon, as the scheduler's timers) is the last:
// it applies t = 1 exactly, and a finished action leaves its node in that tick, so a
// 0.8 s action and a 0.8 s timer end in the same frame.
//
// Subclasses: ActionInterval (a duration, driven through update(t) with t in 0..1)
// and ActionInstant (a single effect at its first step). Composites (sequence, spawn,
// repeat) map their own t onto their children's, so leftover time flows on and every
// instant a step passes over runs, in order.
#pragma once

#include "stage/core/Object.hpp"
#include "stage/core/TimeTolerance.hpp"

namespace stage {

class Node;

inline constexpr int kActionTagInvalid = -1;

// Composites turn their progress back into seconds (t * duration), which can fall a
// few ulps short of a child's boundary that the elapsed time reached exactly. A
// boundary within this share of the duration counts as reached, so an instant at it
// runs in the frame the time got there.
inline constexpr float kBoundarySlack = 1e-6f;

class Action : public Object {
  public:
    ~Action() override;

    // Binds the action to its node and records the start state.
    virtual void startWithTarget(Node* target);
    // Called when the action is removed from its node, finished or not.
    virtual void stop();
    // One tick of `dt` seconds.
    virtual void step(float dt) = 0;
    // Applies progress t (0..1) for interval actions; instants fire on any call.
    virtual void update(float t) {}
    [[nodiscard]] virtual bool isDone() const = 0;
    // Seconds of ticks from now in which this action changes nothing its node shows
    // (a delay waiting, an animation holding its frame): 0, the default, for an action
    // that may move something on the next tick.
    [[nodiscard]] virtual double secondsUntilChange() const { return 0; }

    [[nodiscard]] Node* getTarget() const { return target_; }
    [[nodiscard]] int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

  protected:
    Node* target_ = nullptr;  // the node owns its actions, so it outlives them

  private:
    int tag_ = kActionTagInvalid;
};

// An action with a length in seconds.
class FiniteTimeAction : public Action {
  public:
    [[nodiscard]] float getDuration() const { return duration_; }
    void setDuration(float d) { duration_ = d; }
    // A new action that undoes this one (relative actions); null where none exists.
    [[nodiscard]] virtual FiniteTimeAction* reverse() const { return nullptr; }
    // Seconds from `elapsed` seconds into the action until it may change what its node
    // shows (0, the default: at any step). Composites that drive their children by
    // progress ask them this way.
    [[nodiscard]] virtual double secondsUntilChangeFrom(double elapsed) const { return 0; }

  protected:
    float duration_ = 0;
};

class ActionInterval : public FiniteTimeAction {
  public:
    bool initWithDuration(float duration);
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    // Set once the step that reaches t = 1 has returned, so a call-back run by that
    // last step still finds its own action counted and findable by tag.
    [[nodiscard]] bool isDone() const override { return done_; }
    [[nodiscard]] double getElapsed() const { return elapsed_; }
    [[nodiscard]] double secondsUntilChange() const override;

  private:
    double elapsed_ = 0;  // the scheduler's clock: double, ends within kTimeEpsilon
    bool firstTick_ = true;
    bool done_ = false;
};

class ActionInstant : public FiniteTimeAction {
  public:
    void startWithTarget(Node* target) override;
    void step(float dt) override;
    [[nodiscard]] bool isDone() const override { return done_; }

  protected:
    bool done_ = false;
};

}  // namespace stage
