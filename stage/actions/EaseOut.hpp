// EaseOut: the wrapped action runs with progress t^(1/rate) (fast start).
// An EaseAction: it wraps any interval action and lasts as long; an action tag set on
// the ease belongs to the ease.
//
//     half->runAction(EaseOut::create(MoveTo::create(0.5f, home), 6));
#pragma once

#include "stage/actions/EaseAction.hpp"

namespace stage {

class EaseOut : public EaseAction {
  public:
    static EaseOut* create(ActionInterval* action, float rate);
    bool init(ActionInterval* action, float rate);
    [[nodiscard]] float getRate() const { return rate_; }

  protected:
    [[nodiscard]] float ease(float t) const override;

  private:
    float rate_ = 1;
};

}  // namespace stage
