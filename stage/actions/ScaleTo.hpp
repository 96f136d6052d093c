// ScaleTo: scales a node from its scale at the start to a fixed scale (x and y).
// The last update sets the target scale itself, so it lands exactly.
//
//     card->runAction(Repeat::create(Sequence::create(ScaleTo::create(0.8f, 1.1f),
//                                                     ScaleTo::create(0.8f, 1.0f)), 4));
#pragma once

#include "stage/actions/Action.hpp"

namespace stage {

class ScaleTo : public ActionInterval {
  public:
    static ScaleTo* create(float duration, float scale);
    static ScaleTo* create(float duration, float scaleX, float scaleY);
    bool init(float duration, float scaleX, float scaleY);

    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float endX_ = 1, endY_ = 1;
    float startX_ = 1, startY_ = 1;
};

}  // namespace stage
