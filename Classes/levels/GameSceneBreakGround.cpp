/*
 * Turns one finger's drag on the stone into soft or hard drops, with the stone's tag counting the
 * hard drops that have landed. That count picks the floor from stoneFloors_, so it must stay
 * between 0 and kSunkStep. Touches move the stone, release judges its height, stoneFall runs the
 * drop and stoneOnFloor advances the count. A running action on the stone acts as the lock: while
 * it lasts, moves and releases are ignored.
 */
#include "levels/GameSceneBreakGround.hpp"

#include <algorithm>
#include <string>

#include "app/VoiceUtil.hpp"
#include "stage/actions/Actions.hpp"
#include "stage/input/Touch.hpp"

namespace {

constexpr float kFloorDy[] = {-112, -121, -148, -174, -218};

}  // namespace

bool GameSceneBreakGround::init() {
    if (!Level::init()) return false;
    for (std::size_t step = 0; step < stoneFloors_.size(); ++step)
        stoneFloors_[step] = place({GameScene::kStoneHome.x, kFloorDy[step]});
    return true;
}

void GameSceneBreakGround::initScene() {
    getStone()->setTag(0);
}

bool GameSceneBreakGround::stoneBusy() const {
    return getStone()->numberOfRunningActions() > 0;
}

bool GameSceneBreakGround::touchBegan(stage::Touch* touch) {
    if (checkTouch(touch, getCar(), 0, 0)) carForward();
    return checkTouch(touch, getStone(), 0, 0) && !stoneBusy() && getStone()->getTag() < kSunkStep;
}

// The busy test is needed here too, as update can drop the stone while the finger is still down.
void GameSceneBreakGround::touchMoved(stage::Touch* touch) {
    if (stoneBusy()) return;
    stage::Sprite* stone = getStone();
    stone->setPositionY(std::max(floorY(), stone->getPositionY() + touch->getDelta().y));
}

void GameSceneBreakGround::touchEnded(stage::Touch*) {
    release();
}

void GameSceneBreakGround::release() {
    if (stoneBusy()) return;
    stoneFall(getStone()->getPositionY() > getRainCloud()->getPositionY());
}

// A hard drop from step 1 aims at floor 2 (-148); a soft one returns to floor 1 (-121), or does
// nothing if the stone already lies there.
void GameSceneBreakGround::stoneFall(bool hard) {
    stage::Sprite* stone = getStone();
    const int step = stone->getTag();
    stage::Vec2 target = stoneFloors_[std::min(step + 1, kSunkStep)];
    if (!hard) {
        if (stone->getPositionY() <= floorY()) return;
        target = stoneFloors_[step];
    }
    stone->runAction(stage::Sequence::create(
        stage::EaseIn::create(stage::MoveTo::create(kDropSeconds, target), kStoneDropRate),
        stage::CallFuncO::create(this, &GameSceneBreakGround::stoneOnFloor, stage::Bool::create(hard))));
}

// The tag changes only on landing, so floorY keeps the old floor during the fall. From step 0 the
// road pictures become sunkenLeft1.png and sunkenRight1.png.
void GameSceneBreakGround::stoneOnFloor(stage::Bool* hard) {
    stage::Sprite* stone = getStone();
    const int step = stone->getTag();
    if (hard && hard->getValue() && step < kSunkStep) {
        const std::string next = std::to_string(step + 1) + ".png";
        showImage(getGroundLeft(), ("sunkenLeft" + next).c_str());
        showImage(getGroundRight(), ("sunkenRight" + next).c_str());
        stone->setTag(step + 1);
    }
    VoiceUtil::playEffect("stone_fall.mp3", false);
}

void GameSceneBreakGround::update(float) {
    if (updateArrival()) return;
    stage::Sprite* stone = getStone();
    if (stone->getTag() >= kSunkStep) return;
    // Stopping the actions also cancels a hard drop's landing call, so a stone caught in mid-air
    // gains no step.
    if (carCollisionStone() && stone->getPositionY() > floorY()) {
        stone->stopAllActions();
        stoneFall(false);
    }
    if (stone->getPositionX() - getCar()->getPositionX() < kDropDistance && !stoneBusy()) stoneFall(false);
}
