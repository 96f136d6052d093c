// Repeat: runs an action `times` times in a row; duration = times * the action's.
//
// A round that ends inside a step hands its leftover time to the next round in the
// same step. The inner action is started afresh for every round (so a move-to
// starts again from where the node stands) and is stopped only when the repeat stops.
//
//     auto pulse = Sequence::create(ScaleTo::create(0.2f, 1.02f), ScaleTo::create(0.2f, 0.98f));
//     row->runAction(Repeat::create(pulse, 6));
#pragma once

#include "stage/actions/Action.hpp"
#include "stage/core/Ref.hpp"

namespace stage {

class Repeat : public ActionInterval {
  public:
    static Repeat* create(FiniteTimeAction* action, unsigned times);
    bool init(FiniteTimeAction* action, unsigned times);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    [[nodiscard]] FiniteTimeAction* getInnerAction() const { return inner_.get(); }
    [[nodiscard]] unsigned getTimes() const { return times_; }

  private:
    void stopInner();

    Ref<FiniteTimeAction> inner_;
    unsigned times_ = 1;
    unsigned done_ = 0;  // rounds finished
    bool roundStarted_ = false;
    bool updating_ = false;
    bool stopPending_ = false;
};

}  // namespace stage
