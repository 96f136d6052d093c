// DelayTime: waits. Only useful inside a sequence or a spawn.
//
//     label->runAction(Sequence::create(DelayTime::create(0.4f), CallFunc::create(this, &Level::next)));
#pragma once

#include "stage/actions/Action.hpp"
#include "stage/core/Ref.hpp"

namespace stage {

class DelayTime : public ActionInterval {
  public:
    static DelayTime* create(float duration) { return makeAutoreleased<DelayTime>(duration); }
    bool init(float duration) { return initWithDuration(duration); }

    [[nodiscard]] DelayTime* reverse() const override { return create(getDuration()); }
    [[nodiscard]] double secondsUntilChangeFrom(double elapsed) const override {
        return static_cast<double>(getDuration()) - elapsed;
    }
};

}  // namespace stage
