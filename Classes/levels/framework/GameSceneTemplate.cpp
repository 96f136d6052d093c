#include "levels/framework/GameSceneTemplate.hpp"

#include "stage/scene/Scene.hpp"

stage::Scene* GameSceneTemplate::scene() {
    stage::Scene* scene = stage::Scene::create();
    if (GameSceneTemplate* level = create()) scene->addChild(level);
    return scene;
}

bool GameSceneTemplate::init() {
    if (!GameScene::init()) return false;
    setLevelTag(kTag);
    setIsTouchAvailable(true);
    return true;
}

void GameSceneTemplate::onEnter() {
    GameScene::onEnter();
    registerSingleTouch(0, false);
}

void GameSceneTemplate::onExit() {
    unregisterTouch();
    GameScene::onExit();
}

bool GameSceneTemplate::touchBegan(stage::Touch* touch) {
    return GameScene::touchBegan(touch);
}

void GameSceneTemplate::touchEnded(stage::Touch* touch) {
    // The same rule as at the start of the touch; nothing follows from it here.
    (void)GameScene::touchBegan(touch);
}
