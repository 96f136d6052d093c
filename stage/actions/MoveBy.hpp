// MoveBy: moves a node by a fixed offset over a duration.
//
// Relative and stackable: each update adds only the distance covered since the
// previous update. Position changes made from outside meanwhile are kept, and
// several move-bys running on one node add up.
//
//     auto drift = MoveBy::create(2.0f, {25, 0});
//     cloud->runAction(RepeatForever::create(Sequence::create(drift, drift->reverse())));
#pragma once

#include "stage/actions/Action.hpp"
#include "stage/math/Vec2.hpp"

namespace stage {

class MoveBy : public ActionInterval {
  public:
    static MoveBy* create(float duration, Vec2 delta);
    bool init(float duration, Vec2 delta);

    void startWithTarget(Node* target) override;
    void update(float t) override;
    [[nodiscard]] MoveBy* reverse() const override;
    [[nodiscard]] Vec2 getDelta() const { return delta_; }

  private:
    Vec2 delta_;
    Vec2 applied_;  // the part of delta_ already added to the target
};

}  // namespace stage
