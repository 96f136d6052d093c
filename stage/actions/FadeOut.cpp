/*
 * Runs the fade-in mapping backwards: progress 0.25 becomes 0.75, which opacityAt rounds to
 * opacity 191.
 */
#include "stage/actions/FadeOut.hpp"

#include "stage/actions/FadeIn.hpp"
#include "stage/scene/Node.hpp"

namespace stage {

FadeOut* FadeOut::create(float duration) {
    return makeAutoreleased<FadeOut>(duration);
}

void FadeOut::update(float t) {
    target_->setOpacity(opacityAt(1 - t));
}

}  // namespace stage
