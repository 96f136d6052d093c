/*
 * Runs the handover between two scenes. initWithDuration picks the scenes, onEnter saves their
 * transforms and starts the visuals, and update advances the progress until finish makes the
 * incoming scene the running one. If the transition is taken off early, onExit and cleanup pass
 * the same calls on to the incoming scene; finished_ tells the two endings apart.
 */
#include "stage/scene/TransitionScene.hpp"

#include <algorithm>

#include "stage/core/Log.hpp"
#include "stage/input/TouchDispatcher.hpp"
#include "stage/scene/Director.hpp"

namespace stage {

bool TransitionScene::initWithDuration(float duration, Scene* in) {
    if (!in) {
        log("transition: no incoming scene");
        return false;
    }
    if (!Scene::init()) return false;
    in_ = in;
    Scene* running = Director::shared().getRunningScene();
    // When the incoming scene is already the running one, out_ stays empty, so the scene is not
    // visited twice per frame.
    if (running != in) out_ = running;
    duration_ = std::max(duration, 0.0f);
    return true;
}

void TransitionScene::onEnter() {
    Scene::onEnter();
    firstTick_ = true;
    elapsed_ = 0;
    // Saved before startVisuals moves anything, because endVisuals puts these values back.
    inPosition_ = in_->getPosition();
    inScaleX_ = in_->getScaleX();
    inScaleY_ = in_->getScaleY();
    if (out_) {
        outPosition_ = out_->getPosition();
        outScaleX_ = out_->getScaleX();
        outScaleY_ = out_->getScaleY();
    }
    Director::shared().touchDispatcher().setEnabled(false);
    if (!in_->isRunning()) in_->onEnter();
    startVisuals();
    scheduleUpdate();
}

void TransitionScene::update(float dt) {
    if (finished_) return;
    if (firstTick_) {
        firstTick_ = false;
    } else {
        elapsed_ += dt;
    }
    // The first tick counts no time: with a duration of 1 and ticks of 0.5, progress goes 0, 0.5,
    // 1. A zero duration is over on the first tick, and the test below avoids dividing by it.
    const bool over = elapsed_ >= duration_;
    showProgress(over || duration_ <= 0 ? 1.0f : std::min(1.0f, elapsed_ / duration_));
    if (over) finish();
}

void TransitionScene::finish() {
    Ref<TransitionScene> keep(this);  // the director lets go of us below
    Ref<Scene> in = in_;
    // Set before onExit and cleanup below, which would otherwise take the incoming scene off the
    // stage and clean it up.
    finished_ = true;
    unscheduleUpdate();
    endVisuals();
    Director& director = Director::shared();
    director.setRunningSceneDirectly(in);
    director.touchDispatcher().setEnabled(true);
    // Off the stage ourselves; `in` is not our child, so it stays where it is.
    onExit();
    cleanup();
    out_ = nullptr;
    in_ = nullptr;
    // Called through the local reference, as in_ is already released, and last, so the scene finds
    // itself running with touches enabled.
    in->onEnterTransitionDidFinish();
}

void TransitionScene::endVisuals() {
    in_->setPosition(inPosition_);
    in_->setScaleX(inScaleX_);
    in_->setScaleY(inScaleY_);
    if (out_) {
        out_->setPosition(outPosition_);
        out_->setScaleX(outScaleX_);
        out_->setScaleY(outScaleY_);
    }
}

void TransitionScene::onExit() {
    if (!finished_ && in_) {
        // Replaced (or the director purged) before the end: the incoming scene goes too.
        endVisuals();
        if (in_->isRunning()) in_->onExit();
        Director::shared().touchDispatcher().setEnabled(true);
    }
    Scene::onExit();
}

void TransitionScene::cleanup() {
    if (!finished_ && in_) in_->cleanup();
    Scene::cleanup();
}

void TransitionScene::visit(Renderer& renderer, const AffineTransform& parent, std::uint8_t parentOpacity) {
    if (!isVisible()) return;
    const AffineTransform world = parent * nodeToParentTransform();
    if (out_) out_->visit(renderer, world, parentOpacity);
    if (in_) in_->visit(renderer, world, parentOpacity);
    Scene::visit(renderer, parent, parentOpacity);
}

}  // namespace stage
