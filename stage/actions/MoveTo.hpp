// MoveTo: moves a node in a straight line from where it stands when the action
// starts to a fixed point. The last update sets the point itself, so the node lands
// on it exactly (code compares positions with ==).
//
//     stone->runAction(EaseIn::create(MoveTo::create(0.8f, home), 3));
#pragma once

#include "stage/actions/Action.hpp"
#include "stage/math/Vec2.hpp"

namespace stage {

class MoveTo : public ActionInterval {
  public:
    static MoveTo* create(float duration, Vec2 position);
    bool init(float duration, Vec2 position);

    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    Vec2 end_;
    Vec2 start_;
};

}  // namespace stage
