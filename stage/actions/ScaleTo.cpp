/*
 * Interpolates x and y scale separately and writes absolute values, so a scale set from outside
 * while it runs is overwritten at the next update.
 */
#include "stage/actions/ScaleTo.hpp"

#include "stage/scene/Node.hpp"

namespace stage {

ScaleTo* ScaleTo::create(float duration, float scale) {
    return makeAutoreleased<ScaleTo>(duration, scale, scale);
}

ScaleTo* ScaleTo::create(float duration, float scaleX, float scaleY) {
    return makeAutoreleased<ScaleTo>(duration, scaleX, scaleY);
}

bool ScaleTo::init(float duration, float scaleX, float scaleY) {
    endX_ = scaleX;
    endY_ = scaleY;
    return initWithDuration(duration);
}

void ScaleTo::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Read at every start rather than in init, so a repeated round begins from the scale the node
    // has by then.
    startX_ = target->getScaleX();
    startY_ = target->getScaleY();
}

void ScaleTo::update(float t) {
    if (t == 1) {
        target_->setScaleX(endX_);
        target_->setScaleY(endY_);
        return;
    }
    target_->setScaleX(startX_ + (endX_ - startX_) * t);
    target_->setScaleY(startY_ + (endY_ - startY_) * t);
}

}  // namespace stage
