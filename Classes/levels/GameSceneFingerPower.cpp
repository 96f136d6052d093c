/*
 * Lets fingers lift the stone so the car can drive beneath it. A touch that begins in the catch
 * area takes one of two slots, moves turn the held touches' deltas into stone height, and an end
 * or cancel frees the slot. How many slots are filled decides whether a fall is scheduled, called
 * off or started at once. Each update looks for arrival first, then for a crash.
 */
#include "levels/GameSceneFingerPower.hpp"

#include <algorithm>

#include "app/Utils.hpp"
#include "stage/input/Touch.hpp"

void GameSceneFingerPower::onExit() {
    firstStoneTouch_ = secondStoneTouch_ = nullptr;
    GameScene::onExit();
}

stage::Rect GameSceneFingerPower::catchArea() const {
    // Negative factors grow the box. It is taken from the stone's current place, so the area rises
    // with the stone.
    return Utils::shrinkRect(getStone()->boundingBox(), -kCatchGrowX, -kCatchGrowY);
}

bool GameSceneFingerPower::inCatchArea(const stage::Touch* touch) const {
    return catchArea().containsPoint(touch->getLocation());
}

void GameSceneFingerPower::touchesBegan(const stage::TouchList& touches) {
    for (stage::Touch* touch : touches) {
        if (checkTouch(touch, getCar(), 0, 0)) carForward();
        if (!inCatchArea(touch)) continue;
        // A third finger finds no room.
        if (!firstStoneTouch_)
            firstStoneTouch_ = touch;
        else if (!secondStoneTouch_)
            secondStoneTouch_ = touch;
    }
    if (firstStoneTouch_ && secondStoneTouch_)
        unschedule(&GameScene::stoneFall);
    else if (firstStoneTouch_ || secondStoneTouch_)
        scheduleOnce(&GameScene::stoneFall, kOneFingerSeconds);
}

void GameSceneFingerPower::raiseStone(float dy) {
    stage::Sprite* stone = getStone();
    // Home is the floor: a drag down past it leaves the stone there.
    stone->setPositionY(std::max(place(kStoneHome).y, stone->getPositionY() + dy));
}

void GameSceneFingerPower::touchesMoved(const stage::TouchList&) {
    // A stone that lies on the car is stuck there.
    if (carIntersects(getStone())) return;
    const bool stoneIdle = getStone()->numberOfRunningActions() == 0;
    if (firstStoneTouch_ && secondStoneTouch_) {
        if (inCatchArea(firstStoneTouch_) && inCatchArea(secondStoneTouch_) && stoneIdle) {
            // The mean of both deltas: fingers moving up 10 and 6 raise the stone by 8.
            raiseStone((firstStoneTouch_->getDelta().y + secondStoneTouch_->getDelta().y) * 0.5f);
            return;
        }
    } else if (stage::Touch* only = firstStoneTouch_ ? firstStoneTouch_ : secondStoneTouch_) {
        if (stoneIdle) {
            scheduleOnce(&GameScene::stoneFall, kOneFingerSeconds);
            raiseStone(only->getDelta().y);
            return;
        }
    }
    // Reached, for example, when one of two fingers has left the area or the stone is running an
    // action; only a new touch can take hold again.
    firstStoneTouch_ = secondStoneTouch_ = nullptr;
    stoneFall();
}

void GameSceneFingerPower::releaseTouches(const stage::TouchList& touches) {
    for (stage::Touch* touch : touches) {
        if (touch == firstStoneTouch_) firstStoneTouch_ = nullptr;
        if (touch == secondStoneTouch_) secondStoneTouch_ = nullptr;
    }
}

void GameSceneFingerPower::touchesEnded(const stage::TouchList& touches) {
    releaseTouches(touches);
    // One of two fingers lifting is enough to drop the stone, without the one-finger delay.
    if (!firstStoneTouch_ || !secondStoneTouch_) stoneFall();
}

void GameSceneFingerPower::touchesCancelled(const stage::TouchList& touches) {
    releaseTouches(touches);
    if (!firstStoneTouch_ || !secondStoneTouch_) scheduleOnce(&GameScene::stoneFall, 0);
}

void GameSceneFingerPower::update(float) {
    if (updateArrival()) return;
    carCollisionStone();
}
