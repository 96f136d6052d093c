// RotateBy: turns a node by a number of degrees (clockwise positive) over a duration.
//
// Incremental like MoveBy: each update adds the angle covered since the previous
// one, so outside rotation changes are kept and several rotate-bys add up.
//
//     stone->runAction(Spawn::create(MoveBy::create(0.5f, {60, 0}), RotateBy::create(0.5f, 420)));
#pragma once

#include "stage/actions/Action.hpp"

namespace stage {

class RotateBy : public ActionInterval {
  public:
    static RotateBy* create(float duration, float degrees);
    bool init(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] RotateBy* reverse() const override;

  private:
    float angle_ = 0;
    float applied_ = 0;
};

}  // namespace stage
