// EaseIn: the wrapped action runs with progress t^rate (slow start).
// An EaseAction: it wraps any interval action and lasts as long; an action tag set on
// the ease belongs to the ease.
//
//     stone->runAction(EaseIn::create(MoveTo::create(0.8f, floor), 3));   // 1/8 of the way at 0.4 s
#pragma once

#include "stage/actions/EaseAction.hpp"

namespace stage {

class EaseIn : public EaseAction {
  public:
    static EaseIn* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate);
    [[nodiscard]] float getRate() const { return rate_; }

  protected:
    [[nodiscard]] float ease(float t) const override;

  private:
    float rate_ = 1;
};

}  // namespace stage
