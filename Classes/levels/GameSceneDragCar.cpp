/*
 * Tracks one finger for the car and one for the stone, and turns letting go of the car into a drop
 * and a drive. Touch handlers move the two sprites; update looks for an overlap each frame and
 * picks the crash or the explosion. Both finger pointers are cleared as soon as car and stone
 * meet, so a later release cannot send a wrecked car off. A sprite with running actions cannot be
 * grabbed, which keeps drops and drives from being interrupted by a new finger.
 */
#include "levels/GameSceneDragCar.hpp"

#include <algorithm>
#include <cmath>

#include "app/Utils.hpp"
#include "app/VoiceUtil.hpp"
#include "stage/actions/Actions.hpp"
#include "stage/input/Touch.hpp"

namespace {

// The blown-apart car: its tiles and the shuffle's seed.
constexpr stage::Size kBoomGrid{60, 30};
constexpr unsigned kBoomSeed = 100;
// A stone that close in height to the crashed car is knocked away.
constexpr float kKnockHeight = 20;

}  // namespace

void GameSceneDragCar::onExit() {
    stoneTouch_ = carTouch_ = nullptr;
    GameScene::onExit();
}

void GameSceneDragCar::touchesBegan(const stage::TouchList& touches) {
    for (stage::Touch* touch : touches) {
        if (checkTouch(touch, getCar(), 0, 0) && getCar()->numberOfRunningActions() == 0) {
            carTouch_ = touch;
            // One finger holds one thing: where car and stone are both under it, the car wins.
            continue;
        }
        if (checkTouch(touch, getStone(), 0, 0) && getStone()->numberOfRunningActions() == 0) {
            // A pending drop is not put off: the stone comes down 0.8 s after the first grab.
            scheduleOnce(&GameSceneDragCar::stoneFall, kStoneHoldSeconds);
            stoneTouch_ = touch;
        }
    }
}

void GameSceneDragCar::touchesMoved(const stage::TouchList&) {
    stage::Sprite* car = getCar();
    stage::Sprite* stone = getStone();
    // Only the fingers are dropped here. The failure itself is left to update, which finds the
    // same overlap.
    if (carIntersects(stone)) {
        carTouch_ = stoneTouch_ = nullptr;
        return;
    }
    const bool carIdle = car->numberOfRunningActions() == 0;
    if (carTouch_ && carIdle) {
        // The wanted place is limited on both axes: x within kCarReach of the window's middle, y
        // no lower than the road line.
        const stage::Vec2 to = car->getPosition() + carTouch_->getDelta();
        const float centreX = place({0, 0}).x;
        car->setPosition({std::clamp(to.x, centreX - kCarReach, centreX + kCarReach),
                          std::max(to.y, place({0, kCarRoadDy}).y)});
    }
    if (stoneTouch_ && carIdle) {
        // Needed again here because a timer that fires while the stone is still on its floor drops
        // nothing and leaves the finger in place; the next move then starts a new one.
        scheduleOnce(&GameSceneDragCar::stoneFall, kStoneHoldSeconds);
        stone->setPositionY(
            std::max(stone->getPositionY() + stoneTouch_->getDelta().y, place({0, kStoneFloorDy}).y));
    }
}

// A plain tap on the car counts as a drag of no length: lifting the finger drives it off from
// where it stands.
void GameSceneDragCar::release(const stage::TouchList& touches) {
    for (stage::Touch* touch : touches) {
        if (touch == carTouch_) {
            // A finger the game takes away (a dialog, the win) makes no gesture: the car
            // is not sent off, and a won level starts no engine in its last frame.
            if (!fingersTakenAway())
                drivingAutomatic();
            else if (!endDecided())
                settleOnTheRoad();
            carTouch_ = nullptr;
        }
        if (touch == stoneTouch_) {
            stoneFall();
            // stoneFall returns early for a stone on its floor or already moving, so the finger is
            // cleared here in any case.
            stoneTouch_ = nullptr;
        }
    }
}

void GameSceneDragCar::touchesEnded(const stage::TouchList& touches) {
    release(touches);
}

// The timer and the lifted finger both come here, and whichever is second finds the stone falling
// or home and does nothing.
void GameSceneDragCar::stoneFall(float) {
    stage::Sprite* stone = getStone();
    if (stone->numberOfRunningActions() > 0) return;
    if (!(stone->getPositionY() > place({0, kStoneFloorDy}).y)) return;
    GameScene::stoneFall();
    stoneTouch_ = nullptr;
}

// Keeps the car's x and brings it down to the road line before the drive begins. The sound's id is
// kept so that the next call can stop an engine still running.
void GameSceneDragCar::drivingAutomatic() {
    stage::Sprite* car = getCar();
    car->stopAllActions();
    VoiceUtil::stopEffect(carSoundId_);
    carTouch_ = nullptr;
    const stage::Vec2 onRoad{car->getPositionX(), place({0, kCarRoadDy}).y};
    car->runAction(
        stage::Sequence::create(stage::EaseBackOut::create(stage::MoveTo::create(kSettleSeconds, onRoad)),
                                driveCar(kDriveFrameSeconds, kDriveLoops, {kDriveDistance, 0})));
    carSoundId_ = VoiceUtil::playEffect("car_run.mp3", false);
}

// Starts no drive and no engine, so the car can be picked up again once the move has ended.
void GameSceneDragCar::settleOnTheRoad() {
    stage::Sprite* car = getCar();
    const stage::Vec2 onRoad{car->getPositionX(), place({0, kCarRoadDy}).y};
    car->runAction(stage::EaseBackOut::create(stage::MoveTo::create(kSettleSeconds, onRoad)));
}

void GameSceneDragCar::crashOnTheRoad() {
    stage::Sprite* car = getCar();
    car->runAction(stage::Sequence::create(imageAnimate({"carCrackUp1.png", "carCrackUp2.png"}, 0.3f),
                                           stage::DelayTime::create(0.8f),
                                           stage::CallFuncND::create(this, &GameScene::gameOver, nullptr)));
    // The order matters: stopping the effects after the collision sound had started would cut it
    // off too.
    VoiceUtil::stopAllEffect();
    VoiceUtil::playEffect("collide_stone.mp3", false);
    // With both at rest the heights are -123 and -112, 11 apart, so the stone is knocked away.
    if (std::fabs(getStone()->getPositionY() - car->getPositionY()) < kKnockHeight) stoneCollision();
}

void GameSceneDragCar::update(float) {
    if (updateArrival()) return;
    stage::Sprite* car = getCar();
    stage::Sprite* stone = getStone();
    if (getIsGameOver() || !carIntersects(stone)) return;
    // Ends a drive or drop in progress; it has to come before the failure action, which runs on
    // the same car.
    car->stopAllActions();
    carTouch_ = stoneTouch_ = nullptr;
    // The comparisons use "at or below" because the back ease carries the car a little under its
    // road line before it settles. A stone still falling counts as in the air.
    const bool onTheGround = stone->numberOfRunningActions() == 0 &&
                             car->getPositionY() <= place({0, kCarRoadDy}).y &&
                             stone->getPositionY() <= place({0, kStoneFloorDy}).y;
    if (onTheGround) {
        crashOnTheRoad();
    } else {
        car->runAction(shuffleThenFail(0, kBoomGrid, kBoomSeed));
        VoiceUtil::stopAllEffect();
        VoiceUtil::playEffect("boom.mp3", false);
    }
    stopLevelInput();
}
