#include "levels/GameScenePushStoneAway.hpp"

#include "app/Utils.hpp"
#include "app/VoiceUtil.hpp"
#include "stage/actions/Actions.hpp"

namespace {

constexpr const char* kSection = "Level_PushStoneAway";

}  // namespace

bool GameScenePushStoneAway::init() {
    if (!GameScene::init()) return false;
    setLevelTag(kTag);
    return true;
}

void GameScenePushStoneAway::onEnter() {
    GameScene::onEnter();
    registerSingleTouch(0, false);
}

void GameScenePushStoneAway::onExit() {
    unregisterTouch();
    GameScene::onExit();
}

void GameScenePushStoneAway::initScene() {
    initScenePrompt(kSection, "scene");
    getMessages()->addObject(stage::String::create(Utils::getString(kSection, "prompt")));
}

bool GameScenePushStoneAway::touchBegan(stage::Touch* touch) {
    if (!checkTouch(touch, getCar(), 0, 0)) return false;
    carForward();
    return true;
}

void GameScenePushStoneAway::update(float dt) {
    GameScene::update(dt);
    stage::Sprite* stone = getStone();
    // A stone still rolling is not shoved again; one that has come to rest is.
    if (!carIntersects(stone) || stone->numberOfRunningActions() > 0) return;
    VoiceUtil::playEffect("collide_stone.mp3", false);
    VoiceUtil::playEffect("stone_roll.mp3", false);
    stone->runAction(stage::Spawn::create(stage::MoveBy::create(kRollSeconds, {kRollDistance, 0}),
                                          stage::RotateBy::create(kRollSeconds, kRollDegrees)));
}
