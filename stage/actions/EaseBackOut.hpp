// EaseBackOut: the wrapped action overshoots its end, then settles on it.
// An EaseAction: it wraps any interval action and lasts as long; an action tag set on
// the ease belongs to the ease.
//
//     car->runAction(EaseBackOut::create(MoveTo::create(0.8f, onRoad)));   // dips below, lands exactly
#pragma once

#include "stage/actions/EaseAction.hpp"

namespace stage {

class EaseBackOut : public EaseAction {
  public:
    static EaseBackOut* create(ActionInterval* action);
    bool init(ActionInterval* action);

  protected:
    [[nodiscard]] float ease(float t) const override;
};

}  // namespace stage
