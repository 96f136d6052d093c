// EaseBackIn: the wrapped action first backs off a little, then rushes to its end.
// It wraps any interval action (move-to, move-by, rotate-by, a sequence...) and lasts
// as long; an action tag set on the ease belongs to the ease.
//
//     label->runAction(EaseBackIn::create(MoveBy::create(1.6f, {0, -320})));
#pragma once

#include "stage/Action.hpp"
#include "stage/Ref.hpp"

namespace stage {

class EaseBackIn : public ActionInterval {
  public:
    static EaseBackIn* create(ActionInterval* action);
    bool init(ActionInterval* action);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    [[nodiscard]] ActionInterval* getInnerAction() const { return inner_.get(); }

  private:
    Ref<ActionInterval> inner_;
};

}  // namespace stage
