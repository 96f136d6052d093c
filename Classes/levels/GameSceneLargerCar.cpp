/*
 * Lets two fingers spread the car, and lets the car's scale decide what meeting the stone does: a
 * big car shoves it, a smaller one can crash. Touches fill two slots for the car and one for the
 * stone; moves use them to change the scale or lift the stone, and releases empty them and may
 * start the car. A running action on the car or stone keeps new fingers from taking hold of it.
 */
#include "levels/GameSceneLargerCar.hpp"

#include <algorithm>

#include "app/Utils.hpp"
#include "app/VoiceUtil.hpp"
#include "stage/actions/Actions.hpp"
#include "stage/input/Touch.hpp"

namespace {

constexpr float kGrowSeconds = 0.6f;
constexpr float kShrinkSeconds = 0.3f;
// Each frame the big car meets the stone adds one more push of this.
constexpr stage::Vec2 kShove{500, 0};
// Five full turns over the four seconds of one push.
constexpr float kShoveDegrees = 1800;
constexpr float kShoveSeconds = 4;

}  // namespace

void GameSceneLargerCar::onEnter() {
    GameScene::onEnter();
    // Anchored at its bottom edge, the car grows upwards and its wheels stay on the road.
    getCar()->setAnchorPoint({0.5f, 0});
    getCar()->setPosition(place(kCarStand));
}

void GameSceneLargerCar::onExit() {
    firstCarTouch_ = secondCarTouch_ = stoneTouch_ = nullptr;
    GameScene::onExit();
}

// Works on the change in distance, not the distance itself: from scale 1, fingers going from 100
// to 140 apart give 1.2, and closing from 100 to 60 stays at 1.
float GameSceneLargerCar::spreadScale(float scale, float previous, float current) {
    const float next = scale + (current - previous) * kScalePerUnit;
    if (next <= kMinScale) return kMinScale;
    if (next >= kMaxScale) return kMaxScale;
    return next;
}

void GameSceneLargerCar::touchesBegan(const stage::TouchList& touches) {
    stage::Sprite* car = getCar();
    stage::Sprite* stone = getStone();
    for (stage::Touch* touch : touches) {
        // A finger on the car does not start it yet: it may be the first of a spread.
        if (checkTouch(touch, car, 0, 0) && car->numberOfRunningActions() == 0) {
            // A third finger on the car finds both slots taken and is not tracked.
            if (!firstCarTouch_)
                firstCarTouch_ = touch;
            else if (!secondCarTouch_)
                secondCarTouch_ = touch;
        }
        if (checkTouch(touch, stone, 0, 0) && stone->numberOfRunningActions() == 0) {
            scheduleOnce(&GameSceneLargerCar::stoneFall, kStoneHoldSeconds);
            stoneTouch_ = touch;
        }
    }
}

void GameSceneLargerCar::touchesMoved(const stage::TouchList&) {
    stage::Sprite* car = getCar();
    if (firstCarTouch_ && secondCarTouch_) {
        car->stopAllActions();
        if (car->getScale() < kBigScale) {
            const float previous =
                firstCarTouch_->getPreviousLocation().distance(secondCarTouch_->getPreviousLocation());
            const float current = firstCarTouch_->getLocation().distance(secondCarTouch_->getLocation());
            const float scale = spreadScale(car->getScale(), previous, current);
            car->setScale(scale);
            // Both slots must be emptied here, as the next move would otherwise stop the growth at
            // the top of this method. The fingers' later release then finds no slot and starts no
            // shrinking.
            if (growsBySelf(scale)) {
                car->runAction(stage::ScaleTo::create(kGrowSeconds, kMaxScale));
                firstCarTouch_ = secondCarTouch_ = nullptr;
            }
        }
    }
    stage::Sprite* stone = getStone();
    if (stoneTouch_ && stone->numberOfRunningActions() == 0) {
        scheduleOnce(&GameSceneLargerCar::stoneFall, kStoneHoldSeconds);
        stone->setPositionY(std::max(place(kStoneHome).y, stone->getPositionY() + stoneTouch_->getDelta().y));
    }
}

void GameSceneLargerCar::touchesEnded(const stage::TouchList& touches) {
    releaseTouches(touches);
}

void GameSceneLargerCar::releaseTouches(const stage::TouchList& touches) {
    stage::Sprite* car = getCar();
    for (stage::Touch* touch : touches) {
        for (stage::Touch** held : {&firstCarTouch_, &secondCarTouch_}) {
            if (*held != touch) continue;
            *held = nullptr;
            // A half-spread car shrinks back.
            const float scale = car->getScale();
            // The exact comparison works because spreadScale returns kMinScale itself at the lower
            // limit. A car at 1.2 shrinks; one at 1 gets no action, so the test below can still
            // take the release as a tap.
            if (!growsBySelf(scale) && scale != kMinScale)
                car->runAction(stage::ScaleTo::create(kShrinkSeconds, kMinScale));
        }
        // A car that is shrinking, growing or driving has an action running, so lifting a finger
        // from it does not start a drive.
        if (car->numberOfRunningActions() == 0) {
            // A finger the game takes away (a dialog) is no tap.
            if (!fingersTakenAway() && checkTouch(touch, car, 0, 0)) carForward();
            firstCarTouch_ = secondCarTouch_ = nullptr;
        }
        if (touch == stoneTouch_) {
            stoneFall();
            stoneTouch_ = nullptr;
        }
    }
}

void GameSceneLargerCar::stoneFall(float) {
    GameScene::stoneFall();
    // If no fall began, the finger keeps its hold and can still lift the stone.
    if (getStone()->numberOfRunningActions() > 0) stoneTouch_ = nullptr;
}

void GameSceneLargerCar::update(float) {
    if (updateArrival()) return;
    if (!carIntersects(getStone())) return;
    // The scale is read at the moment of contact, so a car still growing at 1.7 is tested for a
    // crash and not for a shove.
    if (getCar()->getScale() >= kBigScale) {
        shoveStone();
        return;
    }
    // The boxes of carIntersects may meet a frame before the crash rectangles do: the
    // car drives on until they meet (or it has passed the stone).
    if (carCollisionStone(kCarKnockHeight)) VoiceUtil::playEffect("collide_stone.mp3", false);
}

// Runs in each frame of contact, and the pushes add up because none is stopped first.
void GameSceneLargerCar::shoveStone() {
    stage::Sprite* stone = getStone();
    stone->runAction(rollStone(kShoveSeconds, kShove, kShoveDegrees));
    // The count includes the push just added, so from the third one running at once the sound is
    // not started again.
    if (stone->numberOfRunningActions() <= 2) VoiceUtil::playEffect("stone_roll.mp3", false);
}
