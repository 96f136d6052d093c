// EaseBackIn: the wrapped action first backs off a little, then rushes to its end.
// An EaseAction: it wraps any interval action and lasts as long; an action tag set on
// the ease belongs to the ease.
//
//     label->runAction(EaseBackIn::create(MoveBy::create(1.6f, {0, -320})));
#pragma once

#include "stage/actions/EaseAction.hpp"

namespace stage {

class EaseBackIn : public EaseAction {
  public:
    static EaseBackIn* create(ActionInterval* action);
    bool init(ActionInterval* action);

  protected:
    [[nodiscard]] float ease(float t) const override;
};

}  // namespace stage
