// Hide: makes the node invisible, at the action's first step (never inside runAction).
//
//     stone->runAction(Sequence::create(shatter, Hide::create()));
#pragma once

#include "stage/actions/Action.hpp"
#include "stage/scene/Node.hpp"

namespace stage {

class Hide : public ActionInstant {
  public:
    static Hide* create() { return makeAutoreleased<Hide>(); }
    bool init() { return true; }

    void update(float) override { target_->setVisible(false); }
};

}  // namespace stage
