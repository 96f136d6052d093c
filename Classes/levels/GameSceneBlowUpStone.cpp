/*
 * Runs a level in which a stone must be blown up before the car can pass. touchBegan() starts the
 * car or takes hold of the stone, touchEnded() plants the bomb, and update() tests for a crash.
 * The stone's visibility links them: once hidden, it can be neither touched nor hit.
 */
#include "levels/GameSceneBlowUpStone.hpp"

#include "app/VoiceUtil.hpp"
#include "stage/actions/Actions.hpp"
#include "stage/input/Touch.hpp"

namespace {

constexpr int kBombZ = 10;

}  // namespace

bool GameSceneBlowUpStone::touchBegan(stage::Touch* touch) {
    if (checkTouch(touch, getCar(), 0, 0)) carForward();
    return checkTouch(touch, getStone(), 0, 0) && getStone()->isVisible() &&
           getCar()->numberOfRunningActions() == 0;
}

void GameSceneBlowUpStone::touchEnded(stage::Touch* touch) {
    plantBomb(touch);
}

void GameSceneBlowUpStone::plantBomb(stage::Touch* touch) {
    // A finger the game takes away (a dialog opened) plants nothing.
    if (fingersTakenAway() || !checkTouch(touch, getStone(), 0, 0)) return;
    stage::Sprite* bomb = stage::Sprite::create("bomb.png");
    bomb->setPosition(convertToNodeSpace(touch->getLocation()));
    addChild(bomb, kBombZ);
    stage::Animate* burn = imageAnimate(
        {"bombIgnite1.png", "bombIgnite2.png", "bombBlast1.png", "bombBlast2.png"}, kFrameSeconds);
    const float seconds = burn->getDuration();
    bomb->runAction(stage::Sequence::create(burn, stage::Hide::create()));
    // The stone waits for the burn's own duration, 4 frames * 0.2 = 0.8 seconds, so both vanish
    // together even if the frames change.
    getStone()->runAction(stage::Sequence::create(stage::DelayTime::create(seconds), stage::Hide::create()));
    VoiceUtil::playEffect("boom.mp3", false);
}

void GameSceneBlowUpStone::update(float) {
    if (updateArrival()) return;
    if (getStone()->isVisible()) carCollisionStone();
}
