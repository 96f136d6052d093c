// RemoveSelf: removes the node from its parent, with clean-up (its actions and timers
// stop). Instants after it in the same sequence and step still run: the action
// manager keeps the node and the action alive until the step is over.
//
//     bolt->runAction(Sequence::create(thunder, RemoveSelf::create(),
//                                      CallFunc::create(this, &Level::thunderDone)));
#pragma once

#include "stage/actions/Action.hpp"
#include "stage/scene/Node.hpp"

namespace stage {

class RemoveSelf : public ActionInstant {
  public:
    static RemoveSelf* create() { return makeAutoreleased<RemoveSelf>(); }
    bool init() { return true; }

    void update(float) override { target_->removeFromParent(true); }
};

}  // namespace stage
