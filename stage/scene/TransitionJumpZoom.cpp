/*
 * Moves both scenes with one action sequence each, stepped by hand. startVisuals builds the
 * sequences, showProgress feeds both the same progress, and endVisuals drops them before the base
 * class restores the transforms.
 */
#include "stage/scene/TransitionJumpZoom.hpp"

#include "stage/actions/DelayTime.hpp"
#include "stage/actions/JumpBy.hpp"
#include "stage/actions/ScaleTo.hpp"
#include "stage/actions/Sequence.hpp"
#include "stage/scene/Director.hpp"

namespace stage {

TransitionJumpZoom* TransitionJumpZoom::create(float duration, Scene* in) {
    return makeAutoreleased<TransitionJumpZoom>(duration, in);
}

void TransitionJumpZoom::startVisuals() {
    const float d = getDuration();
    const float w = Director::shared().getWinSize().width;
    Scene* in = getInScene();
    const float inScale = in->getScale();
    in->setScale(inScale * 0.5f);
    in->setPosition(in->getPosition() + Vec2(w, 0));
    // Both sequences last the full d, padded by a delay, so one progress value keeps them in step.
    // With d = 2, the outgoing scene shrinks until 0.5 and jumps until 1; the incoming one waits
    // until 1, jumps until 1.5 and grows until 2.
    inMotion_ = Sequence::create(DelayTime::create(d / 2), JumpBy::create(d / 4, {-w, 0}, w / 4, 2),
                                 ScaleTo::create(d / 4, inScale));
    inMotion_->startWithTarget(in);
    if (Scene* out = getOutScene()) {
        outMotion_ = Sequence::create(ScaleTo::create(d / 4, out->getScale() * 0.5f),
                                      JumpBy::create(d / 4, {-w, 0}, w / 4, 2), DelayTime::create(d / 2));
        outMotion_->startWithTarget(out);
    }
}

void TransitionJumpZoom::showProgress(float p) {
    if (outMotion_) outMotion_->update(p);
    if (inMotion_) inMotion_->update(p);
}

void TransitionJumpZoom::endVisuals() {
    if (inMotion_) inMotion_->stop();
    if (outMotion_) outMotion_->stop();
    inMotion_ = nullptr;
    outMotion_ = nullptr;
    // The base class comes last, so that the saved positions and scales are the final word.
    TransitionScene::endVisuals();
}

}  // namespace stage
