/*
 * Turns progress into an opacity and writes it to the target on each update.
 */
#include "stage/actions/FadeIn.hpp"

#include <algorithm>
#include <cmath>

#include "stage/scene/Node.hpp"

namespace stage {

std::uint8_t opacityAt(float t) {
    // Clamping comes before the cast: progress 1.2 would give 306, which wraps to 50 in eight
    // bits.
    const long v = std::lround(255.0f * std::clamp(t, 0.0f, 1.0f));
    return static_cast<std::uint8_t>(v);
}

FadeIn* FadeIn::create(float duration) {
    return makeAutoreleased<FadeIn>(duration);
}

void FadeIn::update(float t) {
    target_->setOpacity(opacityAt(t));
}

}  // namespace stage
