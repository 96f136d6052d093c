/*
 * Toggles a node's visibility from progress alone, relative to the state recorded at start.
 */
#include "stage/actions/Blink.hpp"

#include <algorithm>
#include <cmath>

#include "stage/scene/Node.hpp"

namespace stage {

Blink* Blink::create(float duration, int times) {
    return makeAutoreleased<Blink>(duration, times);
}

bool Blink::init(float duration, int times) {
    times_ = std::max(times, 1);
    return initWithDuration(duration);
}

void Blink::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    startVisible_ = target->isVisible();
}

void Blink::update(float t) {
    // At t = 1 the fraction below would be 0, the toggled half, so the end is handled apart.
    if (t >= 1) {
        target_->setVisible(startVisible_);
        return;
    }
    // With 10 times, t = 0.12 gives 1.2, toggled; t = 0.17 gives 1.7, as at start.
    const float slices = t * static_cast<float>(times_);
    const bool firstHalf = slices - std::floor(slices) < 0.5f;
    target_->setVisible(firstHalf ? !startVisible_ : startVisible_);
}

}  // namespace stage
