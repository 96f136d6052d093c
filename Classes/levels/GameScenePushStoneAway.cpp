#include "levels/GameScenePushStoneAway.hpp"

#include "app/VoiceUtil.hpp"
#include "stage/actions/Actions.hpp"

bool GameScenePushStoneAway::touchBegan(stage::Touch* touch) {
    if (!checkTouch(touch, getCar(), 0, 0)) return false;
    carForward();
    return true;
}

void GameScenePushStoneAway::update(float) {
    if (updateArrival()) return;
    stage::Sprite* stone = getStone();
    // A stone still rolling is not shoved again; one that has come to rest is.
    if (!carIntersects(stone) || stone->numberOfRunningActions() > 0) return;
    VoiceUtil::playEffect("collide_stone.mp3", false);
    VoiceUtil::playEffect("stone_roll.mp3", false);
    stone->runAction(rollStone(kRollSeconds, {kRollDistance, 0}, kRollDegrees));
}
