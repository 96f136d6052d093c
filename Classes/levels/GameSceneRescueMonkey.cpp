#include "levels/GameSceneRescueMonkey.hpp"

#include <algorithm>
#include <cmath>

#include "app/VoiceUtil.hpp"
#include "stage/actions/Actions.hpp"
#include "stage/input/Touch.hpp"
#include "stage/scene/Director.hpp"

namespace {

// The monk walks off the screen in 15 s; the monkey keeps up in steps half as long.
constexpr float kWalkSeconds = 15;
constexpr float kWalkDistance = 1340;
constexpr float kStepFrameSeconds = 0.25f;

// The sprite is returned without a parent; the caller has to store it and add it to the scene.
stage::Sprite* figure(const char* file, stage::Vec2 offset) {
    stage::Sprite* sprite = stage::Sprite::createWithSpriteFrame(GameScene::imageFrame(file));
    sprite->setPosition(GameScene::place(offset));
    return sprite;
}

}  // namespace

GameSceneRescueMonkey::~GameSceneRescueMonkey() = default;

void GameSceneRescueMonkey::initScene() {
    // Both behind the road world: the monk behind the tree, the monkey behind the stone.
    setMonk(figure("monk.png", kMonkPlace));
    addChild(getMonk(), kBackgroundZ);
    setMonkey(figure("monkey1.png", kMonkeyPlace));
    getMonkey()->setVisible(false);
    addChild(getMonkey(), kBackgroundZ);
}

bool GameSceneRescueMonkey::touchBegan(stage::Touch* touch) {
    // A tap during the chant is ignored, since the stone still stands; before and after it the car
    // may start.
    if (checkTouch(touch, getCar(), 0, 0) && rescueState_ != kChanting) carForward();
    return checkTouch(touch, getTree(), 0, 0) && getCar()->numberOfRunningActions() == 0 &&
           rescueState_ == kWaiting;
}

void GameSceneRescueMonkey::touchMoved(stage::Touch* touch) {
    stage::Sprite* tree = getTree();
    const float middle = stage::Director::shared().getWinSize().width * 0.5f;
    tree->setPositionX(
        std::clamp(tree->getPositionX() + touch->getDelta().x, middle - kTreeRange, middle + kTreeRange));
}

// In a 1340 wide window the line is at 670 - 55 = 615. A tree let go at x 700 is 85 away and
// starts the rescue, one at 690 is 75 away and slides home.
float GameSceneRescueMonkey::treeDistance() const {
    const float line = stage::Director::shared().getWinSize().width * 0.5f + kReferenceDx;
    return std::fabs(getTree()->getPositionX() - line);
}

void GameSceneRescueMonkey::touchEnded(stage::Touch*) {
    // A car on its way can no longer be saved: the tree slides back.
    letTreeGo(treeDistance() > kReleaseDistance && getCar()->numberOfRunningActions() == 0);
}

void GameSceneRescueMonkey::touchCancelled(stage::Touch*) {
    // Only a real release lets the monk out: a cancelled finger made no gesture.
    letTreeGo(false);
}

void GameSceneRescueMonkey::letTreeGo(bool rescue) {
    // A second finger let go after the rescue began leaves the tree where it is: the
    // monk chants once.
    if (rescueState_ != kWaiting) return;
    if (rescue) {
        monkRescueMonkey();
        return;
    }
    getTree()->runAction(stage::MoveTo::create(kTreeHomeSeconds, place(kTreePlace)));
}

void GameSceneRescueMonkey::monkRescueMonkey() {
    // Set first, so that from now on the tree can't be taken and a second release does nothing.
    rescueState_ = kChanting;
    stage::Sprite* monk = getMonk();
    reorderChild(monk, kFigureZ);
    monk->runAction(
        stage::Spawn::create(imageAnimate({"chanting_sutras.png", "monk.png"}, kChantSeconds / 6, 3),
                             stage::CallFuncO::create(this, &GameSceneRescueMonkey::playEffect,
                                                      stage::String::create("patter.mp3"))));
    // The burst waits out the 1.8 s chant, and its sound starts with its first picture. Hide comes
    // at 1.8 + 1.2 = 3 s, the same delay as the scheduled call below, so a change to one timing
    // must be made in both.
    getStone()->runAction(stage::Sequence::create(
        stage::DelayTime::create(kChantSeconds),
        stage::Spawn::create(
            imageAnimate({"stoneShatter1.png", "stoneShatter2.png", "stoneShatter3.png"}, kBurstSeconds / 3),
            stage::CallFuncO::create(this, &GameSceneRescueMonkey::playEffect,
                                     stage::String::create("boom.mp3"))),
        stage::Hide::create()));
    scheduleOnce(&GameSceneRescueMonkey::monkRescueMonkeyDone, kChantSeconds + kBurstSeconds);
    // Shown at once, though still behind the stone, so that it comes into view as the stone
    // bursts.
    getMonkey()->setVisible(true);
}

void GameSceneRescueMonkey::monkRescueMonkeyDone(float) {
    reorderChild(getMonkey(), kFigureZ);
    // They walk off past the signpost: behind it, so its number stays readable.
    reorderChild(getSignpost(), kFigureZ + 1);
    getMonk()->runAction(stage::Spawn::create(imageAnimate({"monk1.png", "monk2.png"}, kStepFrameSeconds, 30),
                                              stage::MoveBy::create(kWalkSeconds, {kWalkDistance, 0})));
    rescueState_ = kRescued;
}

void GameSceneRescueMonkey::playEffect(stage::String* name) {
    if (name) VoiceUtil::playEffect(name->getCString(), false);
}

void GameSceneRescueMonkey::update(float) {
    if (updateArrival()) return;
    // Until the burst has ended the stone still wrecks the car; once hidden it is ignored.
    if (getStone()->isVisible() && carCollisionStone()) return;
    // The monkey trots after the monk whenever he is ahead, at his pace.
    stage::Sprite* monk = getMonk();
    stage::Sprite* monkey = getMonkey();
    // No state test is needed: the monk starts 128 left of the monkey, so the difference passes 20
    // only after he has walked more than 148. The test for running actions keeps walks from piling
    // up, and each one covers 670 units in 7.5 s, the monk's own speed.
    if (monk->getPositionX() - monkey->getPositionX() > kFollowDistance &&
        monkey->numberOfRunningActions() == 0)
        monkey->runAction(
            stage::Spawn::create(imageAnimate({"monkey2.png", "monkey1.png"}, kStepFrameSeconds, 15),
                                 stage::MoveBy::create(kWalkSeconds / 2, {kWalkDistance / 2, 0})));
}
