#include "levels/GameSceneHoldBack.hpp"

#include <cmath>

#include "app/Utils.hpp"
#include "app/VoiceUtil.hpp"
#include "stage/actions/Actions.hpp"
#include "stage/input/Touch.hpp"
#include "stage/scene/Director.hpp"

bool GameSceneHoldBack::touchBegan(stage::Touch* touch) {
    stage::Sprite* car = getCar();
    // A finger on a moving car is not claimed, so it can neither stop nor turn it; a
    // finger that takes nothing leaves alone what another one holds.
    if (carHitBox().containsPoint(convertToNodeSpace(touch->getLocation()))) {
        if (car->numberOfRunningActions() > 0) return false;
        heldNode_ = car;
        return true;
    }
    if (checkTouch(touch, getStone(), 0, 0) && liftStoneBegan(touch)) {
        heldNode_ = getStone();
        return true;
    }
    return false;
}

void GameSceneHoldBack::touchMoved(stage::Touch* touch) {
    if (heldNode_ == getStone()) liftStoneMoved(touch);
}

void GameSceneHoldBack::touchEnded(stage::Touch* touch) {
    stage::Sprite* car = getCar();
    if (heldNode_ == getStone()) stoneFall();
    if (heldNode_ == car) {
        const stage::Vec2 at = convertToNodeSpace(touch->getLocation());
        // Two independent tests: a tap drives the car on, a swipe to the left reverses it.
        if (carHitBox().containsPoint(at)) carForward();
        if (car->getPositionX() - at.x > kSwipeDistance &&
            std::fabs(at.y - car->getPositionY()) < kSwipeHeight)
            reverseCar();
    }
    heldNode_ = nullptr;
}

void GameSceneHoldBack::touchCancelled(stage::Touch*) {
    // A finger let go because a dialog opened or the car crashed made no gesture:
    // the stone drops, the car is left as it is.
    if (heldNode_ == getStone()) stoneFall();
    heldNode_ = nullptr;
}

void GameSceneHoldBack::stoneFalls() {
    if (heldNode_ == getStone()) heldNode_ = nullptr;
}

void GameSceneHoldBack::reverseCar() {
    stage::Sprite* car = getCar();
    car->setFlipX(true);
    car->runAction(driveCar(kReverseFrameSeconds, kReverseLoops, {-kReverseDistance, 0}));
    VoiceUtil::playEffect("car_run.mp3", false);
}

void GameSceneHoldBack::update(float) {
    stage::Sprite* car = getCar();
    if (getIsGameOver()) return;
    // Only the x counts: the car comes from behind the signpost.
    if (std::fabs(car->getPositionX() - getSignpost()->getPositionX()) <= kWinDistance) {
        stopLevelInput();
        car->stopAllActions();
        gameWin(nullptr, kWinText);
        return;
    }
    if (carCollisionStone()) return;
    // The move running on the car is relative, so it carries on from the other edge.
    const float width = stage::Director::shared().getWinSize().width;
    const float x = car->getPositionX();
    if (x < -kWrapMargin) car->setPositionX(width + kWrapMargin);
    // A car driven forwards from beyond the signpost would leave for good, and the
    // level with no end: it comes back in on the left, where the stone waits.
    if (x > width + kWrapMargin) car->setPositionX(-kWrapMargin);
}
