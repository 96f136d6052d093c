/*
 * Adds to the target's position whatever part of the offset is new since the last update, with
 * applied_ as the running record.
 */
#include "stage/actions/MoveBy.hpp"

#include "stage/scene/Node.hpp"

namespace stage {

MoveBy* MoveBy::create(float duration, Vec2 delta) {
    return makeAutoreleased<MoveBy>(duration, delta);
}

bool MoveBy::init(float duration, Vec2 delta) {
    delta_ = delta;
    return initWithDuration(duration);
}

void MoveBy::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Without this reset, a second run would first take back the whole offset of the run before.
    applied_ = {};
}

void MoveBy::update(float t) {
    const Vec2 now = t == 1 ? delta_ : delta_ * t;
    target_->setPosition(target_->getPosition() + (now - applied_));
    applied_ = now;
}

MoveBy* MoveBy::reverse() const {
    return create(getDuration(), -delta_);
}

}  // namespace stage
