// EaseAction: the base of the easing wrappers (EaseIn, EaseOut, EaseBackIn,
// EaseBackOut). It wraps any interval action (move-to, move-by, rotate-by, a
// sequence...), lasts as long, starts and stops it with itself and hands it its own
// progress reshaped by the subclass's curve. An action tag set on the ease belongs to
// the ease.
//
//     class EaseBackOut : public EaseAction {
//         bool init(ActionInterval* action) { return initWithAction(action, "ease back out"); }
//         float ease(float t) const override { return easeBackOut(t); }
//     };
#pragma once

#include "stage/actions/Action.hpp"
#include "stage/core/Ref.hpp"

namespace stage {

class EaseAction : public ActionInterval {
  public:
    void startWithTarget(Node* target) override;
    void update(float t) override;
    void stop() override;

    [[nodiscard]] ActionInterval* getInnerAction() const { return inner_.get(); }

  protected:
    // Fails, with a log line naming the ease (`what`), when there is no action.
    bool initWithAction(ActionInterval* action, const char* what);
    // The wrapped action's progress at the ease's progress t.
    [[nodiscard]] virtual float ease(float t) const = 0;

  private:
    Ref<ActionInterval> inner_;
};

}  // namespace stage
