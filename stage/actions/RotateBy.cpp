/*
 * Adds to the target's rotation the angle gained since the last update, with applied_ as the
 * running record.
 */
#include "stage/actions/RotateBy.hpp"

#include "stage/scene/Node.hpp"

namespace stage {

RotateBy* RotateBy::create(float duration, float degrees) {
    return makeAutoreleased<RotateBy>(duration, degrees);
}

bool RotateBy::init(float duration, float degrees) {
    angle_ = degrees;
    return initWithDuration(duration);
}

void RotateBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // A rerun counts from zero again; a leftover value would make its first update turn the node
    // back.
    applied_ = 0;
}

void RotateBy::update(float t) {
    const float now = t == 1 ? angle_ : angle_ * t;
    target_->setRotation(target_->getRotation() + (now - applied_));
    applied_ = now;
}

RotateBy* RotateBy::reverse() const {
    // Builds a new action and leaves this one unchanged.
    return create(getDuration(), -angle_);
}

}  // namespace stage
