/*
 * Toggles a node's visibility in equal slices of the duration, working from the visibility saved
 * at the start.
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

double Blink::secondsUntilChangeFrom(double elapsed) const {
    const double d = getDuration();
    if (d <= 0) return 0;
    const double half = d / times_ / 2;
    // For 15 s and 10 times, half is 0.75; at 1 s elapsed the next switch is at 1.5, so 0.5 s
    // remain.
    const double next = (std::floor(elapsed / half + kTimeEpsilon) + 1) * half;
    return std::max(0.0, std::min(next, d) - elapsed);
}

void Blink::update(float t) {
    // The slice arithmetic would give fraction 0 at t = 1, which is the toggled half.
    if (t >= 1) {
        target_->setVisible(startVisible_);
        return;
    }
    const float slices = t * static_cast<float>(times_);
    const bool firstHalf = slices - std::floor(slices) < 0.5f;
    target_->setVisible(firstHalf ? !startVisible_ : startVisible_);
}

}  // namespace stage
