/*
 * Lets a finger lift the stone and wears it down by one for each high fall, keeping the remaining
 * strength in the stone's tag. The release height decides what drop carries: the current strength
 * for a high fall, null for a harmless one. stoneOnFloor reads that value to choose between a
 * thud, a deeper crack and the shatter. A stone with running actions takes no touch, move or
 * release.
 */
#include "levels/GameSceneBreakStone.hpp"

#include <algorithm>
#include <cmath>

#include "app/VoiceUtil.hpp"
#include "stage/actions/Actions.hpp"
#include "stage/input/Touch.hpp"

void GameSceneBreakStone::initScene() {
    // The stone's tag is what is left of it: 0 is smashed.
    getStone()->setTag(kStrength);
}

float GameSceneBreakStone::restY() const {
    return place(kStoneHome).y;
}

bool GameSceneBreakStone::touchBegan(stage::Touch* touch) {
    if (checkTouch(touch, getCar(), 0, 0)) carForward();
    stage::Sprite* stone = getStone();
    return stone->getTag() != 0 && stone->numberOfRunningActions() == 0 && checkTouch(touch, stone, 0, 0);
}

void GameSceneBreakStone::touchMoved(stage::Touch* touch) {
    stage::Sprite* stone = getStone();
    if (stone->numberOfRunningActions() > 0) return;
    stone->setPositionY(std::max(restY(), stone->getPositionY() + touch->getDelta().y));
}

void GameSceneBreakStone::touchEnded(stage::Touch*) {
    release();
}

// A stone still at rest matches neither branch, so a mere tap starts no drop and no sound. Exactly
// kHighFallY counts as high.
void GameSceneBreakStone::release() {
    stage::Sprite* stone = getStone();
    if (stone->numberOfRunningActions() > 0) return;
    if (stone->getPositionY() >= kHighFallY)
        drop(stage::Integer::create(stone->getTag()));
    else if (stone->getPositionY() > restY())
        drop(nullptr);
}

void GameSceneBreakStone::drop(stage::Integer* strength) {
    getStone()->runAction(stage::Sequence::create(
        stage::EaseIn::create(stage::MoveTo::create(kStoneDropSeconds, place(kStoneHome)), kStoneDropRate),
        stage::CallFuncO::create(this, &GameSceneBreakStone::stoneOnFloor, strength)));
}

void GameSceneBreakStone::stoneOnFloor(stage::Integer* strength) {
    stage::Sprite* stone = getStone();
    if (!strength) {
        VoiceUtil::playEffect("stone_fall.mp3", false);
        return;
    }
    // The first high fall carries 10 and leaves 9. 9 and 8 show the first crack, 7 to 4 the
    // second, 3 to 1 the third.
    const int left = strength->getValue() - 1;
    // Set before the shatter starts, so that update stops testing for a collision while the pieces
    // are still on screen.
    stone->setTag(left);
    if (left == 0) {
        stone->runAction(stage::Sequence::create(
            imageAnimate({"stoneShatter1.png", "stoneShatter2.png", "stoneShatter3.png"},
                         kShatterFrameSeconds),
            stage::FadeOut::create(kFadeSeconds)));
        VoiceUtil::playEffect("boom.mp3", false);
        return;
    }
    showImage(stone, left > 7 ? "stoneCrack1.png" : left > 3 ? "stoneCrack2.png" : "stoneCrack3.png");
    VoiceUtil::playEffect("stone_fall.mp3", false);
}

void GameSceneBreakStone::update(float) {
    if (updateArrival()) return;
    stage::Sprite* stone = getStone();
    // A smashed stone is no obstacle any more.
    if (stone->getTag() == 0) return;
    // The null drop costs no strength even from above kHighFallY, and the finger's later release
    // finds the stone busy and adds nothing.
    if (std::fabs(getCar()->getPositionX() - stone->getPositionX()) < kNearCar &&
        stone->getPositionY() > restY() + kHeldRise && stone->numberOfRunningActions() == 0)
        drop(nullptr);
    carCollisionStone();
}
