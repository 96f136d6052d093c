/*
 * Fades the target by reversing progress: t = 0.25 sets the opacity for 0.75.
 */
#include "stage/FadeOut.hpp"

#include "stage/FadeIn.hpp"
#include "stage/Node.hpp"

namespace stage {

FadeOut* FadeOut::create(float duration) {
    return makeAutoreleased<FadeOut>(duration);
}

void FadeOut::update(float t) {
    target_->setOpacity(opacityAt(1 - t));
}

}  // namespace stage
