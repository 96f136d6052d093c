/*
 * Builds the bare road-world level, alone, inside a new scene or under another level's tag.
 */
#include "levels/framework/GameSceneTemplate.hpp"

#include "stage/scene/Scene.hpp"

stage::Scene* GameSceneTemplate::scene() {
    stage::Scene* scene = stage::Scene::create();
    if (GameSceneTemplate* level = create()) scene->addChild(level);
    return scene;
}

GameSceneTemplate* GameSceneTemplate::createWithTag(int tag) {
    GameSceneTemplate* level = create();
    // The tag goes in after create(), because init() stores kTag through initLevel and would
    // overwrite an earlier one.
    if (level) level->setLevelTag(tag);
    return level;
}

bool GameSceneTemplate::init() {
    if (!initLevel(kTag, nullptr, LevelInput::SingleTouch)) return false;
    setIsTouchAvailable(true);
    return true;
}

bool GameSceneTemplate::touchBegan(stage::Touch* touch) {
    return GameScene::touchBegan(touch);
}

void GameSceneTemplate::touchEnded(stage::Touch* touch) {
    // The same rule as at the start of the touch; nothing follows from it here.
    (void)GameScene::touchBegan(touch);
}
