// EaseOut: the wrapped action runs with progress t^(1/rate) (fast start).
// It wraps any interval action (move-to, move-by, rotate-by, a sequence...) and lasts
// as long; an action tag set on the ease belongs to the ease.
//
//     half->runAction(EaseOut::create(MoveTo::create(0.5f, home), 6));
#pragma once

#include "stage/Action.hpp"
#include "stage/Ref.hpp"

namespace stage {

class EaseOut : public ActionInterval {
  public:
    static EaseOut* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate);
    [[nodiscard]] float getRate() const { return rate_; }

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    [[nodiscard]] ActionInterval* getInnerAction() const { return inner_.get(); }

  private:
    Ref<ActionInterval> inner_;
    float rate_ = 1;
};

}  // namespace stage
