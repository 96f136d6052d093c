/*
 * Moves the target by the difference between the hop offset for this progress and the one already
 * applied, so start must reset that record before the first update.
 */
#include "stage/actions/JumpBy.hpp"

#include <algorithm>
#include <cmath>

#include "stage/scene/Node.hpp"

namespace stage {

JumpBy* JumpBy::create(float duration, Vec2 delta, float height, int jumps) {
    return makeAutoreleased<JumpBy>(duration, delta, height, jumps);
}

bool JumpBy::init(float duration, Vec2 delta, float height, int jumps) {
    delta_ = delta;
    height_ = height;
    // Zero or negative counts become one hop.
    jumps_ = std::max(jumps, 1);
    return initWithDuration(duration);
}

void JumpBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    applied_ = {};
}

Vec2 JumpBy::offsetAt(float t) const {
    if (t == 1) return delta_;
    const float hops = t * static_cast<float>(jumps_);
    // With 2 jumps, t = 0.25 gives f = 0.5 and the full height; t = 0.5 gives f = 0, a landing.
    const float f = hops - std::floor(hops);
    return {delta_.x * t, delta_.y * t + height_ * 4 * f * (1 - f)};
}

void JumpBy::update(float t) {
    const Vec2 now = offsetAt(t);
    target_->setPosition(target_->getPosition() + (now - applied_));
    applied_ = now;
}

JumpBy* JumpBy::reverse() const {
    // The height keeps its sign, so the way back also hops upwards.
    return create(getDuration(), -delta_, height_, jumps_);
}

}  // namespace stage
