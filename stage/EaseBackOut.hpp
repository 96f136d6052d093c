// EaseBackOut: the wrapped action overshoots its end, then settles on it.
// It wraps any interval action (move-to, move-by, rotate-by, a sequence...) and lasts
// as long; an action tag set on the ease belongs to the ease.
//
//     car->runAction(EaseBackOut::create(MoveTo::create(0.8f, onRoad)));   // dips below, lands exactly
#pragma once

#include "stage/Action.hpp"
#include "stage/Ref.hpp"

namespace stage {

class EaseBackOut : public ActionInterval {
  public:
    static EaseBackOut* create(ActionInterval* action);
    bool init(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    [[nodiscard]] ActionInterval* getInnerAction() const { return inner_.get(); }

  private:
    Ref<ActionInterval> inner_;
};

}  // namespace stage
