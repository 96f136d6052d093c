// JumpBy: parabolic hops over a straight displacement.
//
// At progress t the offset from the start is delta * t plus, upwards,
// height * 4f(1 - f) with f = frac(t * jumps): each hop rises to `height` and lands.
// Incremental like MoveBy, so outside position changes are kept.
//
//     car->runAction(JumpBy::create(0.8f, {380, 0}, 160, 1));
#pragma once

#include "stage/actions/Action.hpp"
#include "stage/math/Vec2.hpp"

namespace stage {

class JumpBy : public ActionInterval {
  public:
    static JumpBy* create(float duration, Vec2 delta, float height, int jumps);
    bool init(float duration, Vec2 delta, float height, int jumps);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] JumpBy* reverse() const override;

  private:
    [[nodiscard]] Vec2 offsetAt(float t) const;

    Vec2 delta_;
    float height_ = 0;
    int jumps_ = 1;
    Vec2 applied_;
};

}  // namespace stage
