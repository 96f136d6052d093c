// FadeIn: opacity from 0 to 255 over a duration, whatever the opacity was before
// (a hidden-by-opacity card fades in from nothing).
//
//     card->setOpacity(0);
//     card->runAction(Sequence::create(FadeIn::create(1), DelayTime::create(3), FadeOut::create(1)));
#pragma once

#include <cstdint>

#include "stage/actions/Action.hpp"

namespace stage {

class FadeIn : public ActionInterval {
  public:
    static FadeIn* create(float duration);
    bool init(float duration) { return initWithDuration(duration); }

    void update(float t) override;
};

// 255 * t rounded, kept inside 0..255 (eases may overshoot).
[[nodiscard]] std::uint8_t opacityAt(float t);

}  // namespace stage
