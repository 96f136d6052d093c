#include "levels/GameSceneHitStonesOut.hpp"

#include <algorithm>
#include <cmath>

#include "app/Utils.hpp"
#include "stage/actions/Actions.hpp"
#include "stage/input/Touch.hpp"

namespace {

// The catch area reaches this many stone widths and heights beyond every edge.
constexpr float kCatchGrowth = 1.2f;
constexpr float kSnapSeconds = 0.35f;
// One finger lifts the stone this long after it went down, or after it last moved.
constexpr float kGrabHoldSeconds = 0.5f;
constexpr float kMoveHoldSeconds = 0.4f;
// Where the knocked stone is re-hung by its middle, as the road world has it.
constexpr float kKnockedDy = -112;

}  // namespace

void GameSceneHitStonesOut::onExit() {
    firstStoneTouch_ = secondStoneTouch_ = nullptr;
    GameScene::onExit();
}

void GameSceneHitStonesOut::initScene() {
    getStone()->setAnchorPoint({0.5f, 0});
    getStone()->setPositionY(place(kStoneStand).y);
}

bool GameSceneHitStonesOut::inCatchArea(const stage::Touch* touch) const {
    const stage::Rect area = Utils::shrinkRect(getStone()->boundingBox(), -kCatchGrowth, -kCatchGrowth);
    return area.containsPoint(convertToNodeSpace(touch->getLocation()));
}

void GameSceneHitStonesOut::touchesBegan(const stage::TouchList& touches) {
    for (stage::Touch* touch : touches) {
        if (checkTouch(touch, getCar(), 0, 0)) carForward();
        if (!inCatchArea(touch) || getStone()->numberOfRunningActions() > 0) continue;
        if (!firstStoneTouch_)
            firstStoneTouch_ = touch;
        else if (!secondStoneTouch_)
            secondStoneTouch_ = touch;
    }
    // One finger on the stone lifts it for a moment; a pending drop is not put off.
    if ((firstStoneTouch_ == nullptr) != (secondStoneTouch_ == nullptr))
        scheduleOnce(&GameSceneHitStonesOut::stoneFall, kGrabHoldSeconds);
}

void GameSceneHitStonesOut::pinch() {
    const float before =
        firstStoneTouch_->getPreviousLocation().distance(secondStoneTouch_->getPreviousLocation());
    const float now = firstStoneTouch_->getLocation().distance(secondStoneTouch_->getLocation());
    stage::Sprite* stone = getStone();
    float scale = stone->getScale() - (before - now) * kScalePerUnit;
    if (scale <= kMinScale) scale = kMinScale;
    if (scale >= kMaxScale) scale = kMaxScale;
    // A jump (two fingers swapped, a finger landing far away) is not a pinch.
    if (std::fabs(scale - stone->getScale()) < kMaxScaleStep) stone->setScale(scale);
}

void GameSceneHitStonesOut::lift(stage::Touch* finger) {
    stage::Sprite* stone = getStone();
    if (!checkTouch(finger, stone, 0, 0)) {
        firstStoneTouch_ = secondStoneTouch_ = nullptr;
        return;
    }
    scheduleOnce(&GameSceneHitStonesOut::stoneFall, kMoveHoldSeconds);
    stone->setPositionY(std::max(place(kStoneStand).y, stone->getPositionY() + finger->getDelta().y));
}

void GameSceneHitStonesOut::touchesMoved(const stage::TouchList&) {
    if (getStone()->numberOfRunningActions() > 0) return;
    if (firstStoneTouch_ && secondStoneTouch_)
        pinch();
    else if (firstStoneTouch_ || secondStoneTouch_)
        lift(firstStoneTouch_ ? firstStoneTouch_ : secondStoneTouch_);
}

void GameSceneHitStonesOut::release(const stage::TouchList& touches) {
    const auto ends = [&](const stage::Touch* held) {
        return held && std::find(touches.begin(), touches.end(), held) != touches.end();
    };
    stage::Sprite* stone = getStone();
    if (firstStoneTouch_ && secondStoneTouch_ && (ends(firstStoneTouch_) || ends(secondStoneTouch_))) {
        // Fingers a dialog takes away made no pinch: the stone springs back.
        const float to = stone->getScale() < kSnapBelow && !fingersTakenAway() ? kMinScale : kMaxScale;
        // A stone still lifted falls once the snap is over: the pending fall waited for it.
        stone->runAction(
            stage::Sequence::create(stage::ScaleTo::create(kSnapSeconds, to),
                                    stage::CallFunc::create(this, &GameSceneHitStonesOut::afterSnap)));
    } else if (ends(firstStoneTouch_) || ends(secondStoneTouch_)) {
        stoneFall();
    }
    for (stage::Touch* touch : touches) {
        if (touch == firstStoneTouch_) firstStoneTouch_ = nullptr;
        if (touch == secondStoneTouch_) secondStoneTouch_ = nullptr;
    }
}

void GameSceneHitStonesOut::touchesEnded(const stage::TouchList& touches) {
    release(touches);
}

void GameSceneHitStonesOut::afterSnap() {
    // Next frame: the snap is still the stone's running action while it calls back.
    scheduleOnce(&GameSceneHitStonesOut::stoneFall, 0);
}

void GameSceneHitStonesOut::stoneFall(float) {
    if (dropStoneTo(kStoneStand)) firstStoneTouch_ = secondStoneTouch_ = nullptr;
}

void GameSceneHitStonesOut::update(float) {
    if (updateArrival()) return;
    stage::Sprite* stone = getStone();
    // A stone squeezed below half its size is driven over.
    if (stone->getScale() < kObstacleScale || !carCollisionStone()) return;
    if (stone->getPositionY() == place(kStoneStand).y) {
        // Standing on the road, it is knocked away, turning about its middle.
        stone->setAnchorPoint({0.5f, 0.5f});
        stone->setPositionY(place({0, kKnockedDy}).y);
        stoneCollision();
    }
}
