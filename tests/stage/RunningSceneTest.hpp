// RunningSceneTest: the fixture of the input and layer tests: the director with a
// 1340x640 frame running an empty scene, one frame in, so that a layer added to
// scene_ enters the stage at once. The director is purged after each test.
//
//     class Keypad : public RunningSceneTest {};
//     TEST_F(Keypad, BackKeyReachesTheLayer) { scene_->addChild(layer); ... }
#pragma once

#include <gtest/gtest.h>

#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"

class RunningSceneTest : public ::testing::Test {
  protected:
    void SetUp() override {
        director().setFrameSize({1340, 640});
        scene_ = stage::Scene::create();
        director().runWithScene(scene_);
        director().step(1.0f / 60);
    }
    void TearDown() override { stage::Director::purge(); }
    static stage::Director& director() { return stage::Director::shared(); }

    stage::Scene* scene_ = nullptr;
};
