/*
 * Rolls the stone off the road after a run of strong samples, and until then lets a finger lift
 * it. The lifting code asks stoneIdle first, so a stone that is rolling, falling or hidden takes
 * no orders from a finger.
 */
#include "levels/GameSceneRockStone.hpp"

#include <cmath>

#include "app/VoiceUtil.hpp"
#include "stage/actions/Actions.hpp"

namespace {
// Part of the roll's spawn; the roll itself starts at once.
constexpr float kRollDelay = 1;
}  // namespace

bool GameSceneRockStone::stoneIdle() const {
    const stage::Sprite* stone = getStone();
    return stone->numberOfRunningActions() == 0 && stone->isVisible();
}

void GameSceneRockStone::didAccelerate(const stage::Acceleration& sample) {
    stage::Sprite* stone = getStone();
    if (!shaken_.add(sample) || stone->numberOfRunningActions() > 0) return;
    stone->runAction(stage::Sequence::create(
        stage::Spawn::create(stage::DelayTime::create(kRollDelay),
                             rollStone(kRollSeconds, {kRollDistance, 0}, kRollDegrees)),
        stage::Hide::create()));
    VoiceUtil::playEffect("stone_roll.mp3", false);
    // One roll is enough: once hidden, the stone has no action running and would pass the test
    // above, so later samples must not come in.
    setAccelerometerEnabled(false);
}

bool GameSceneRockStone::touchBegan(stage::Touch* touch) {
    if (checkTouch(touch, getCar(), 0, 0)) {
        carForward();
        return true;  // its moves lift the stone too
    }
    return stoneIdle() && liftStoneBegan(touch);
}

void GameSceneRockStone::touchMoved(stage::Touch* touch) {
    if (stoneIdle()) liftStoneMoved(touch);
}

void GameSceneRockStone::touchEnded(stage::Touch*) {
    if (stoneIdle()) stoneFall();
}

void GameSceneRockStone::update(float) {
    if (updateArrival()) return;
    carCollisionStone();
}
