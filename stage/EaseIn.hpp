// EaseIn: the wrapped action runs with progress t^rate (slow start).
// It wraps any interval action (move-to, move-by, rotate-by, a sequence...) and lasts
// as long; an action tag set on the ease belongs to the ease.
//
//     stone->runAction(EaseIn::create(MoveTo::create(0.8f, floor), 3));   // 1/8 of the way at 0.4 s
#pragma once

#include "stage/Action.hpp"
#include "stage/Ref.hpp"

namespace stage {

class EaseIn : public ActionInterval {
  public:
    static EaseIn* create(ActionInterval* action, float rate);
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
