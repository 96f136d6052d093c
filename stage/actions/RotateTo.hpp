// RotateTo: turns a node to a fixed angle (degrees, clockwise), the shorter way round
// from its angle at the start. The last update sets the target angle itself, so a
// node that started at 350 and turns to 20 goes +30 and ends at exactly 20.
//
//     tile->runAction(RepeatForever::create(Sequence::create(RotateTo::create(1.2f, 5),
//                                                            RotateTo::create(1.2f, -5))));
#pragma once

#include "stage/actions/Action.hpp"

namespace stage {

class RotateTo : public ActionInterval {
  public:
    static RotateTo* create(float duration, float degrees);
    bool init(float duration, float degrees);

    void startWithTarget(Node* target) override;
    void update(float t) override;

  private:
    float end_ = 0;
    float start_ = 0;
    float diff_ = 0;
};

}  // namespace stage
