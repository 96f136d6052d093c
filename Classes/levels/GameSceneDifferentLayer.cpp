#include "levels/GameSceneDifferentLayer.hpp"

#include <algorithm>

#include "app/Utils.hpp"
#include "app/VoiceUtil.hpp"
#include "menus/Look.hpp"
#include "stage/actions/Actions.hpp"
#include "stage/input/Touch.hpp"
#include "stage/scene/Director.hpp"

namespace {

constexpr const char* kSection = "Level_DifferentLayer";
constexpr float kStoneDx = 69;
constexpr float kStoneDy = -112;

}  // namespace

bool GameSceneDifferentLayer::init() {
    if (!GameScene::init()) return false;
    setLevelTag(kTag);
    return true;
}

void GameSceneDifferentLayer::onEnter() {
    GameScene::onEnter();
    registerSingleTouch(0, false);
}

void GameSceneDifferentLayer::onExit() {
    unregisterTouch();
    GameScene::onExit();
}

void GameSceneDifferentLayer::initScene() {
    initScenePrompt(kSection, "scene");
    getMessages()->addObject(stage::String::create(Utils::getString(kSection, "prompt")));
}

float GameSceneDifferentLayer::restingY() const {
    return look::center(kStoneDx, kStoneDy).y;
}

bool GameSceneDifferentLayer::touchBegan(stage::Touch* touch) {
    if (checkTouch(touch, getCar(), 0, 0)) carForward();
    if (checkTouch(touch, getStone(), 0, 0) && getStone()->numberOfRunningActions() == 0) {
        scheduleOnce(&GameSceneDifferentLayer::stoneFall, kHoldSeconds);
        return true;
    }
    return false;
}

void GameSceneDifferentLayer::touchMoved(stage::Touch* touch) {
    // A pending timer is not restarted: moving the finger never keeps the stone up.
    scheduleOnce(&GameSceneDifferentLayer::stoneFall, kHoldSeconds);
    stage::Sprite* stone = getStone();
    if (stone->numberOfRunningActions() > 0) return;
    stone->setPositionY(std::max(restingY(), stone->getPositionY() + touch->getDelta().y));
}

void GameSceneDifferentLayer::touchEnded(stage::Touch*) {
    stoneFall();
}

void GameSceneDifferentLayer::touchCancelled(stage::Touch*) {
    stoneFall();
}

void GameSceneDifferentLayer::stoneFall(float) {
    stage::Sprite* stone = getStone();
    if (!stone || stone->numberOfRunningActions() > 0) return;
    if (stone->getPositionY() <= restingY()) return;
    stone->runAction(stage::Sequence::create(
        stage::EaseIn::create(stage::MoveTo::create(kDropSeconds, look::center(kStoneDx, kStoneDy)), 3),
        stage::CallFunc::create(this, &GameSceneDifferentLayer::stoneOnFloor)));
}

void GameSceneDifferentLayer::stoneOnFloor() {
    VoiceUtil::playEffect("stone_fall.mp3", false);
}
