// FadeOut: opacity from 255 to 0 over a duration.
//
//     shatter->runAction(Sequence::create(FadeOut::create(0.5f), RemoveSelf::create()));
#pragma once

#include "stage/actions/Action.hpp"

namespace stage {

class FadeOut : public ActionInterval {
  public:
    static FadeOut* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }

    void update(float t) override;
};

}  // namespace stage
