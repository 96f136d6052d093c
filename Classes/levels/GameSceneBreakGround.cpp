#include "levels/GameSceneBreakGround.hpp"

#include <algorithm>
#include <string>

#include "app/Utils.hpp"
#include "app/VoiceUtil.hpp"
#include "menus/Look.hpp"
#include "stage/actions/Actions.hpp"
#include "stage/input/Touch.hpp"

namespace {

constexpr const char* kSection = "Level_BreakGround";
constexpr float kStoneDx = 69;
constexpr float kFloorDy[] = {-112, -121, -148, -174, -218};
// The sunken road pictures replace the two ground halves whole.
constexpr stage::Rect kLeftRect{0, 0, 492, 153};
constexpr stage::Rect kRightRect{0, 0, 372, 157};

}  // namespace

bool GameSceneBreakGround::init() {
    if (!GameScene::init()) return false;
    setLevelTag(kTag);
    for (std::size_t step = 0; step < stoneFloors_.size(); ++step)
        stoneFloors_[step] = look::center(kStoneDx, kFloorDy[step]);
    return true;
}

void GameSceneBreakGround::onEnter() {
    GameScene::onEnter();
    registerSingleTouch(0, false);
}

void GameSceneBreakGround::onExit() {
    unregisterTouch();
    GameScene::onExit();
}

void GameSceneBreakGround::initScene() {
    initScenePrompt(kSection, "scene");
    getMessages()->addObject(stage::String::create(Utils::getString(kSection, "prompt")));
    getStone()->setTag(0);
}

bool GameSceneBreakGround::stoneBusy() const {
    return getStone()->numberOfRunningActions() > 0;
}

bool GameSceneBreakGround::touchBegan(stage::Touch* touch) {
    if (checkTouch(touch, getCar(), 0, 0)) carForward();
    return checkTouch(touch, getStone(), 0, 0) && !stoneBusy() && getStone()->getTag() < kSunkStep;
}

void GameSceneBreakGround::touchMoved(stage::Touch* touch) {
    if (stoneBusy()) return;
    stage::Sprite* stone = getStone();
    stone->setPositionY(std::max(floorY(), stone->getPositionY() + touch->getDelta().y));
}

void GameSceneBreakGround::touchEnded(stage::Touch*) {
    release();
}

void GameSceneBreakGround::touchCancelled(stage::Touch*) {
    release();
}

void GameSceneBreakGround::release() {
    if (stoneBusy()) return;
    stoneFall(getStone()->getPositionY() > getRainCloud()->getPositionY());
}

void GameSceneBreakGround::stoneFall(bool hard) {
    stage::Sprite* stone = getStone();
    const int step = stone->getTag();
    stage::Vec2 target = stoneFloors_[std::min(step + 1, kSunkStep)];
    if (!hard) {
        if (stone->getPositionY() <= floorY()) return;
        target = stoneFloors_[step];
    }
    stone->runAction(stage::Sequence::create(
        stage::EaseIn::create(stage::MoveTo::create(kDropSeconds, target), 3),
        stage::CallFuncO::create(this, &GameSceneBreakGround::stoneOnFloor, stage::Bool::create(hard))));
}

void GameSceneBreakGround::stoneOnFloor(stage::Bool* hard) {
    stage::Sprite* stone = getStone();
    const int step = stone->getTag();
    if (hard && hard->getValue() && step < kSunkStep) {
        const std::string next = std::to_string(step + 1) + ".png";
        getGroundLeft()->setDisplayFrame(stage::SpriteFrame::create("sunkenLeft" + next, kLeftRect));
        getGroundRight()->setDisplayFrame(stage::SpriteFrame::create("sunkenRight" + next, kRightRect));
        stone->setTag(step + 1);
    }
    VoiceUtil::playEffect("stone_fall.mp3", false);
}

void GameSceneBreakGround::update(float dt) {
    GameScene::update(dt);
    stage::Sprite* stone = getStone();
    if (stone->getTag() >= kSunkStep) return;
    if (carCollisionStone() && stone->getPositionY() > floorY()) {
        stone->stopAllActions();
        stoneFall(false);
    }
    if (stone->getPositionX() - getCar()->getPositionX() < kDropDistance && !stoneBusy()) stoneFall(false);
}
