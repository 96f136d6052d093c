// GameSceneTemplate: the skeleton level: the shared road world and nothing else. It is
// row 0 of the level table: the registry gives it for any tag that names no level.
// A new level starts as a copy of this file pair and a row of its own in the table;
// createWithTag plays the skeleton under a level's number meanwhile.
//
//     Director::shared().runWithScene(GameSceneTemplate::scene());
#pragma once

#include "levels/framework/GameScene.hpp"

namespace stage {
class Scene;
}

class GameSceneTemplate : public GameScene {
  public:
    static constexpr int kTag = 0;

    static GameSceneTemplate* create() { return stage::makeAutoreleased<GameSceneTemplate>(); }
    // The template standing in for the level `tag`: the signpost, the progress and
    // "next" all go by that number.
    static GameSceneTemplate* createWithTag(int tag);
    // A new scene holding a new template level.
    static stage::Scene* scene();

    bool init() override;
    void initScene() override {}

    bool touchBegan(stage::Touch* touch) override;
    void touchMoved(stage::Touch* touch) override {}
    void touchEnded(stage::Touch* touch) override;
};
