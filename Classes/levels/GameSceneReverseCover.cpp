#include "levels/GameSceneReverseCover.hpp"

#include "app/VoiceUtil.hpp"
#include "stage/actions/Actions.hpp"

void GameSceneReverseCover::didAccelerate(const stage::Acceleration& sample) {
    // A moving car starts the count again.
    if (getCar()->numberOfRunningActions() > 0) {
        faceDown_.reset();
        return;
    }
    stage::Sprite* stone = getStone();
    if (!faceDown_.add(sample) || stone->numberOfRunningActions() > 0) return;
    stone->getParent()->reorderChild(stone, kSinkZ);
    // To 300 below its home even when a finger holds it up: sunk from up there by
    // only 300, it would stay, unseen, in the car's way.
    const stage::Vec2 sunk = place(kStoneHome) - stage::Vec2{0, kSinkDepth};
    stone->runAction(
        stage::Sequence::create(rollStoneTo(kSinkSeconds, sunk, kSinkDegrees),
                                stage::CallFunc::create(this, &GameSceneReverseCover::stoneDisappear)));
    sinkSoundId_ = VoiceUtil::playEffect("stone_roll.mp3", true);
    setAccelerometerEnabled(false);
}

void GameSceneReverseCover::stoneDisappear() {
    getStone()->setVisible(false);
    VoiceUtil::stopEffect(sinkSoundId_);
}

bool GameSceneReverseCover::touchBegan(stage::Touch* touch) {
    if (checkTouch(touch, getCar(), 0, 0)) carForward();
    return getStone()->isVisible() && liftStoneBegan(touch);
}

void GameSceneReverseCover::touchMoved(stage::Touch* touch) {
    // A sunk stone stays down: only a stone still to be seen follows the finger.
    if (getStone()->isVisible()) {
        liftStoneMoved(touch);
    } else {
        scheduleOnce(&GameScene::stoneFall, kStoneHoldSeconds);
    }
}

void GameSceneReverseCover::touchEnded(stage::Touch*) {
    if (getStone()->isVisible()) stoneFall();
}

void GameSceneReverseCover::update(float) {
    if (updateArrival()) return;
    // Runs for a hidden stone too; what lets the car pass is the depth the stone has sunk to.
    carCollisionStone();
}
