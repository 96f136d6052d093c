/*
 * Fixes the start angle and the shortest turn when the action starts, then interpolates along that
 * turn.
 */
#include "stage/actions/RotateTo.hpp"

#include <cmath>

#include "stage/scene/Node.hpp"

namespace stage {

RotateTo* RotateTo::create(float duration, float degrees) {
    return makeAutoreleased<RotateTo>(duration, degrees);
}

bool RotateTo::init(float duration, float degrees) {
    end_ = degrees;
    return initWithDuration(duration);
}

void RotateTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getRotation();
    // The turn, reduced to [-180, 180): never more than half a circle.
    float diff = std::fmod(end_ - start_, 360.0f);
    // fmod leaves a value between -360 and 360, so one correction is enough: from 10 to 300 the
    // difference 290 becomes -70. Exactly 180 becomes -180.
    if (diff >= 180) diff -= 360;
    if (diff < -180) diff += 360;
    diff_ = diff;
}

void RotateTo::update(float t) {
    target_->setRotation(t == 1 ? end_ : start_ + diff_ * t);
}

}  // namespace stage
