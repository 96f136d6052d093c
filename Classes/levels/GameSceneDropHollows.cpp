/*
 * Lets one finger hold either the stone or the rain cloud, with heldNode_ telling the later touch
 * calls which. Letting go of the cloud above the stone starts the rain, which runs actions on
 * cloud, drops and stone side by side. The rest of the level reads their results: the cloud's
 * action count holds the car back, its user object blocks a second rain, and the stone's
 * visibility decides whether the car can hit it.
 */
#include "levels/GameSceneDropHollows.hpp"

#include <algorithm>
#include <cmath>

#include "app/VoiceUtil.hpp"
#include "stage/actions/Actions.hpp"
#include "stage/input/Touch.hpp"
#include "stage/resources/SpriteFrameCache.hpp"
#include "stage/scene/Director.hpp"

bool GameSceneDropHollows::touchBegan(stage::Touch* touch) {
    stage::Sprite* cloud = getRainCloud();
    // The drift is the cloud's one action; a second one means it is weeping.
    if (checkTouch(touch, getCar(), 0, 0) && cloud->numberOfRunningActions() <= 1) carForward();
    // Tested before the cloud, so a finger touching both takes the stone.
    if (checkTouch(touch, getStone(), 0, 0)) {
        scheduleOnce(&GameSceneDropHollows::stoneFall, kStoneHoldSeconds);
        heldNode_ = getStone();
        return true;
    }
    // It rains only once, and not on a car already on its way.
    if (checkTouch(touch, cloud, 0, 0) && !cloud->getUserObject() &&
        getCar()->numberOfRunningActions() == 0) {
        heldNode_ = cloud;
        return true;
    }
    return false;
}

void GameSceneDropHollows::touchMoved(stage::Touch* touch) {
    stage::Sprite* stone = getStone();
    if (heldNode_ == stone && stone->numberOfRunningActions() == 0) {
        scheduleOnce(&GameSceneDropHollows::stoneFall, kStoneHoldSeconds);
        stone->setPositionY(std::max(place(kStoneHome).y, stone->getPositionY() + touch->getDelta().y));
    } else if (heldNode_ == getRainCloud()) {
        const float middle = place({0, 0}).x;
        // Starts from the cloud's current x rather than the finger's, so the drift stays in the
        // result.
        const float x = heldNode_->getPositionX() + touch->getDelta().x;
        heldNode_->setPositionX(std::clamp(x, middle - kCloudReach, middle + kCloudReach));
    }
}

void GameSceneDropHollows::touchEnded(stage::Touch*) {
    letGo();
}

// The limit is strict: with the stone at 69 from the middle, a cloud let go at 50 rains and one at
// 49 does not.
void GameSceneDropHollows::letGo() {
    if (heldNode_ == getStone()) stoneFall();
    if (heldNode_ == getRainCloud() &&
        std::fabs(getRainCloud()->getPositionX() - getStone()->getPositionX()) < kOverStone)
        rain();
    heldNode_ = nullptr;
}

void GameSceneDropHollows::rain() {
    stage::Sprite* cloud = getRainCloud();
    showImage(cloud, "cloudWeep.png");

    stage::Sprite* drops = stage::Sprite::create("rain1.png");
    drops->setAnchorPoint({0.5f, 1});
    drops->setPosition(cloud->getPosition());
    addChild(drops);
    // Two pictures of 0.2 s, four times over, last 1.6 s, so the drops are gone before the cloud
    // stops weeping at 2 s.
    drops->runAction(
        stage::Sequence::create(imageAnimate({"rain2.png", "rain1.png"}, kRainFrameSeconds, kRainLoops),
                                stage::RemoveSelf::create()));
    // The rain marks the cloud for good: it cannot be dragged again.
    cloud->setUserObject(drops);
    // This is the second action on the cloud that touchBegan looks for.
    cloud->runAction(
        stage::Sequence::create(stage::DelayTime::create(kWeepSeconds),
                                stage::CallFunc::create(this, &GameSceneDropHollows::stopWeeping)));

    // Four pictures of 0.3 s hide the stone after 1.2 s, while the car is still held back, so a
    // car started after the weeping meets no stone.
    getStone()->runAction(stage::Sequence::create(
        imageAnimate({"stoneErode1.png", "stoneErode2.png", "stoneErode3.png", "stoneErode4.png"},
                     kErodeFrameSeconds),
        stage::Hide::create()));
    VoiceUtil::playEffect("canker.mp3", false);
}

// Changes the picture only. The user object stays set, so the cloud still cannot be taken.
void GameSceneDropHollows::stopWeeping() {
    getRainCloud()->setDisplayFrame(
        stage::Director::shared().spriteFrameCache().spriteFrameByName("cloudRain.png"));
}

// The held node is checked because the hold timer can fire after the finger has moved on to the
// cloud, which must not be let go.
void GameSceneDropHollows::stoneFall(float) {
    if (dropStoneTo(kStoneHome) && heldNode_ == getStone()) heldNode_ = nullptr;
}

void GameSceneDropHollows::update(float) {
    if (updateArrival()) return;
    // A worn-away stone is no obstacle.
    if (getStone()->isVisible()) carCollisionStone();
}
