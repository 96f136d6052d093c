/*
 * Runs an empty scene for one step, checks the director still reports it as running, then purges
 * the director.
 */
#include <gtest/gtest.h>

#include "stage/Director.hpp"
#include "stage/Layer.hpp"
#include "stage/Scene.hpp"

TEST(Smoke, DirectorRunsAScene) {
    auto& d = stage::Director::shared();
    d.setFrameSize({1340, 640});
    stage::Scene* s = stage::Scene::create();
    d.runWithScene(s);
    d.step(1.0f / 60);
    EXPECT_EQ(d.getRunningScene(), s);
    stage::Director::purge();
}
