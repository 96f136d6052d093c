/*
 * Records the target's position at start, then interpolates from there to the fixed end on each
 * update.
 */
#include "stage/actions/MoveTo.hpp"

#include "stage/scene/Node.hpp"

namespace stage {

MoveTo* MoveTo::create(float duration, Vec2 position) {
    return makeAutoreleased<MoveTo>(duration, position);
}

bool MoveTo::init(float duration, Vec2 position) {
    end_ = position;
    return initWithDuration(duration);
}

void MoveTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    start_ = target->getPosition();
}

void MoveTo::update(float t) {
    // The end is set directly because start_ + (end_ - start_) can round to a neighbouring value.
    target_->setPosition(t == 1 ? end_ : start_ + (end_ - start_) * t);
}

}  // namespace stage
