// Show: makes the node visible, at the action's first step (never inside runAction).
//
//     row->runAction(Sequence::create(DelayTime::create(0.5f), Show::create(), FadeIn::create(0.5f)));
#pragma once

#include "stage/actions/Action.hpp"
#include "stage/scene/Node.hpp"

namespace stage {

class Show : public ActionInstant {
  public:
    static Show* create() { return makeAutoreleased<Show>(); }
    bool init() { return true; }

    void update(float) override { target_->setVisible(true); }
};

}  // namespace stage
