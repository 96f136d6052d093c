/*
 * Lets two fingers pull the halves of the road apart and drops the stone through the gap. The
 * touch handlers store which touch holds the stone and which holds a half; touchesMoved turns
 * their deltas into positions, and update reads those positions to start the stone's drop or the
 * car's fall. From then on actions and their callbacks take over, with stoneDropping_ keeping
 * pulls and releases off the halves until the road closes.
 */
#include "levels/GameSceneSeparateGround.hpp"

#include <algorithm>

#include "app/VoiceUtil.hpp"
#include "stage/actions/Actions.hpp"
#include "stage/input/Touch.hpp"

namespace {

// Where the halves stand while the stone drops: the crack wide open.
constexpr stage::Vec2 kLeftOpen{-241, -244};
constexpr stage::Vec2 kRightOpen{320, -242};
// Deep enough below the screen's bottom edge to be out of sight.
constexpr stage::Vec2 kStoneGone{69, -390};
constexpr float kHalfSeconds = 0.5f;
constexpr float kStoneSinkSeconds = 0.6f;

// Easing in starts slowly and ends fast, for the road breaking open; easing out does the reverse,
// for halves springing back from wherever they stand.
stage::Action* moveHalf(stage::Vec2 to, bool easeOut) {
    stage::MoveTo* move = stage::MoveTo::create(kHalfSeconds, GameScene::place(to));
    if (easeOut) return stage::EaseOut::create(move, 6);
    return stage::EaseIn::create(move, 6);
}

}  // namespace

void GameSceneSeparateGround::onExit() {
    stoneTouch_ = leftGroundTouch_ = rightGroundTouch_ = nullptr;
    GameScene::onExit();
}

bool GameSceneSeparateGround::halvesMoving() const {
    return getGroundLeft()->numberOfRunningActions() > 0 || getGroundRight()->numberOfRunningActions() > 0;
}

void GameSceneSeparateGround::touchesBegan(const stage::TouchList& touches) {
    stage::Sprite* stone = getStone();
    for (stage::Touch* touch : touches) {
        if (checkTouch(touch, getCar(), 0, 0)) carForward();
        if (checkTouch(touch, stone, 0, 0) && stone->numberOfRunningActions() == 0) {
            stoneTouch_ = touch;
            scheduleOnce(&GameSceneSeparateGround::stoneFall, kHoldSeconds);
        }
        // Once the stone is gone the road stays shut.
        if (!stone->isVisible()) continue;
        if (checkTouch(touch, getGroundLeft(), 0, 0) && getGroundLeft()->numberOfRunningActions() == 0)
            leftGroundTouch_ = touch;
        if (checkTouch(touch, getGroundRight(), 0, 0) && getGroundRight()->numberOfRunningActions() == 0)
            rightGroundTouch_ = touch;
    }
}

void GameSceneSeparateGround::touchesMoved(const stage::TouchList&) {
    stage::Sprite* stone = getStone();
    if (stoneTouch_) {
        scheduleOnce(&GameSceneSeparateGround::stoneFall, kHoldSeconds);
        stone->setPositionY(std::max(place(kStoneHome).y, stone->getPositionY() + stoneTouch_->getDelta().y));
    }
    if (!leftGroundTouch_ || !rightGroundTouch_ || stoneDropping_ || halvesMoving()) return;
    const float centre = place({0, 0}).x;
    stage::Sprite* left = getGroundLeft();
    stage::Sprite* right = getGroundRight();
    // At their limits the centres are 516 apart (216 + 300), just over kDropSpread. One half alone
    // is not enough: with the left at home the most is 176 + 300 = 476.
    left->setPositionX(std::clamp(left->getPositionX() + leftGroundTouch_->getDelta().x, centre + kLeftMinDx,
                                  centre + kLeftHomeDx));
    right->setPositionX(std::clamp(right->getPositionX() + rightGroundTouch_->getDelta().x,
                                   centre + kRightHomeDx, centre + kRightMaxDx));
}

void GameSceneSeparateGround::touchesEnded(const stage::TouchList& touches) {
    releaseTouches(touches, true);
}

void GameSceneSeparateGround::touchesCancelled(const stage::TouchList& touches) {
    // A cancelled hold leaves the stone to its pending timer.
    releaseTouches(touches, false);
}

void GameSceneSeparateGround::releaseTouches(const stage::TouchList& touches, bool dropHeldStone) {
    for (stage::Touch* touch : touches) {
        if (touch == stoneTouch_) {
            stoneTouch_ = nullptr;
            if (dropHeldStone) stoneFall();
        }
        if (touch == leftGroundTouch_) leftGroundTouch_ = nullptr;
        if (touch == rightGroundTouch_) rightGroundTouch_ = nullptr;
    }
    // During the drop the halves open under their own actions; sending them home now would shut
    // the road on the stone. stoneVanishCallback does it later.
    if (stoneDropping_) return;
    // Either finger lifting lets both halves spring back.
    if (!leftGroundTouch_ || !rightGroundTouch_) {
        // The finger still down loses its half too, and must be set down again after the 0.5 s
        // slide to take it.
        leftGroundTouch_ = rightGroundTouch_ = nullptr;
        sendHalvesHome();
    }
}

void GameSceneSeparateGround::sendHalvesHome() {
    getGroundLeft()->stopAllActions();
    getGroundRight()->stopAllActions();
    getGroundLeft()->runAction(moveHalf(kGroundLeftPlace, true));
    getGroundRight()->runAction(moveHalf(kGroundRightPlace, true));
}

void GameSceneSeparateGround::stoneFall(float) {
    GameScene::stoneFall();
    // If the base call started no action, the finger keeps the stone and its next move asks for
    // the timer again.
    if (getStone()->numberOfRunningActions() > 0) stoneTouch_ = nullptr;
}

void GameSceneSeparateGround::update(float) {
    if (updateArrival()) return;
    stage::Sprite* stone = getStone();
    if (stone->isVisible() && carCollisionStone()) return;

    const float spread = getGroundRight()->getPositionX() - getGroundLeft()->getPositionX();
    if (spread > kDropSpread && stone->numberOfRunningActions() == 0 && !stoneDropping_ && stone->isVisible())
        dropStoneIntoCrack();

    if (!carFalling_ && carHangsOverCrack()) {
        leftGroundTouch_ = rightGroundTouch_ = nullptr;
        getGroundLeft()->stopAllActions();
        getGroundRight()->stopAllActions();
        // The car's x does not change as it falls, so without this flag the next frames would
        // restart the fall, and gameOver would not be reached while the crack stays open.
        carFalling_ = true;
        stage::Sprite* car = getCar();
        car->stopAllActions();
        car->runAction(
            stage::Sequence::create(stage::MoveBy::create(0.8f, {0, -320}),
                                    stage::CallFuncND::create(this, &GameScene::gameOver, nullptr)));
    }
}

void GameSceneSeparateGround::dropStoneIntoCrack() {
    stoneDropping_ = true;
    getGroundLeft()->stopAllActions();
    getGroundRight()->stopAllActions();
    getGroundLeft()->runAction(moveHalf(kLeftOpen, false));
    getGroundRight()->runAction(moveHalf(kRightOpen, false));
    getStone()->runAction(stage::Sequence::create(
        stage::DelayTime::create(0.2f),
        stage::CallFunc::create(this, &GameSceneSeparateGround::stoneWithVanishCallback),
        stage::MoveTo::create(kStoneSinkSeconds, place(kStoneGone)),
        stage::CallFunc::create(this, &GameSceneSeparateGround::stoneVanishCallback)));
    leftGroundTouch_ = rightGroundTouch_ = nullptr;
}

void GameSceneSeparateGround::stoneWithVanishCallback() {
    VoiceUtil::playEffect("car_fly.mp3", false);
}

void GameSceneSeparateGround::stoneVanishCallback() {
    // The halves still stand 561 apart (241 + 320), more than kDropSpread, so the stone must be
    // hidden when the flag clears or update could start a second drop.
    getStone()->setVisible(false);
    stoneDropping_ = false;
    sendHalvesHome();
}

// Compares x alone. With the crack wide open (edges 5 and 134) a car 220 wide at x 50 spans -60 to
// 160: 5 < -60 + 105 and 134 > 160 - 60, so it falls.
bool GameSceneSeparateGround::carHangsOverCrack() const {
    const stage::Rect car = getCar()->boundingBox();
    return getGroundLeft()->boundingBox().getMaxX() < car.getMinX() + kFallRearInset &&
           getGroundRight()->boundingBox().getMinX() > car.getMaxX() - kFallFrontInset;
}
