// RepeatForever: runs an action over and over; it never finishes and counts as one
// running action until it is stopped.
//
// A round that ends inside a step restarts the action with the leftover time in
// the same step. An inner action of zero duration runs once per step.
//
//     auto drift = MoveBy::create(2.0f, {25, 0});
//     cloud->runAction(RepeatForever::create(Sequence::create(drift, drift->reverse())));
#pragma once

#include "stage/actions/Action.hpp"
#include "stage/core/Ref.hpp"

namespace stage {

class RepeatForever : public Action {
  public:
    static RepeatForever* create(FiniteTimeAction* action);
    bool init(FiniteTimeAction* action);

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    void stop() override;
    [[nodiscard]] bool isDone() const override { return false; }
    // The inner action's, and at the latest the end of the round (the next round
    // starts over).
    [[nodiscard]] double secondsUntilChange() const override;

    [[nodiscard]] FiniteTimeAction* getInnerAction() const { return inner_.get(); }

  private:
    Ref<FiniteTimeAction> inner_;
    double elapsed_ = 0;  // inside the current round, on the scheduler's clock
    bool firstStep_ = true;
    bool stepping_ = false;
    bool stopped_ = false;
    bool stopPending_ = false;
};

}  // namespace stage
