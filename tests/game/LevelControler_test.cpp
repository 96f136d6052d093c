// The level registry: the table of levels, the template for every other tag, and the
// progress it keeps in the settings store.
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.hpp"
#include "levels/framework/LevelControler.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"

namespace {

// Runs the level registry against the fixture's settings store: the progress of a fresh start,
// storing it and reading it back, the scene built for a tag, and the class names in the table.
// shareControler() hands out a shared object; purgeControler() drops it, so that the next call has
// to take the progress from the store. Once the stage has run a scene, the registry's current tag
// is that of the level in it.
TEST_F(GameFixture, AFreshInstallationStartsAtTheFirstLevel) {
    LevelControler* levels = LevelControler::shareControler();
    EXPECT_EQ(levels->getCurrentLevelTag(), 1);
    EXPECT_EQ(levels->getLastLevelTag(), 1);
    EXPECT_FALSE(levels->getIsLastHaveScored());
}

TEST_F(GameFixture, TheProgressIsStoredAtOnceAndReadBackOnTheNextStart) {
    LevelControler::shareControler()->setLastLevelTag(9);
    LevelControler::shareControler()->setCurrentLevelTag(5);
    // No flush is called here, so the setters must have done it themselves.
    EXPECT_FALSE(settings.hasUnflushedChanges());
    // Reads the store directly, past the registry; the default 0 cannot be mistaken for the stored
    // 9.
    EXPECT_EQ(settings.getIntegerForKey("key_last_level", 0), 9);
    // Without this the getters below could answer from memory and prove nothing about the store.
    LevelControler::purgeControler();
    EXPECT_EQ(LevelControler::shareControler()->getLastLevelTag(), 9);
    EXPECT_EQ(LevelControler::shareControler()->getCurrentLevelTag(), 5);
}

TEST_F(GameFixture, EveryTagGivesASceneHoldingOneLevel) {
    struct Case {
        int tag;
        // The class name of the level inside the scene, not of the scene.
        const char* layer;
        // What the level itself reports, which can differ from the tag asked for: 6, -3 and 27 all
        // give the template, which reports 0.
        int levelTag;
    };
    // Levels not built yet are played as the template until they are.
    const Case cases[] = {
        {1, "GameSceneDifferentLayer", 1}, {6, "GameSceneTemplate", 0},  {26, "GameSceneFinal", 26},
        {0, "GameSceneTemplate", 0},       {-3, "GameSceneTemplate", 0}, {27, "GameSceneTemplate", 0},
    };
    for (const Case& c : cases) {
        stage::Scene* scene = LevelControler::shareControler()->getSceneByTag(c.tag);
        // Must hold before front() is called, which is undefined on an empty list.
        ASSERT_EQ(scene->getChildrenCount(), 1u) << c.tag;
        const auto* level = dynamic_cast<const GameScene*>(scene->getChildren().front().get());
        ASSERT_NE(level, nullptr) << c.tag;
        EXPECT_EQ(stage::className(*level), c.layer) << c.tag;
        EXPECT_EQ(level->getLevelTag(), c.levelTag) << c.tag;
    }
}

TEST_F(GameFixture, TheTableNamesEveryLevelInOrder) {
    EXPECT_STREQ(LevelControler::levelClassName(1), "GameSceneDifferentLayer");
    EXPECT_STREQ(LevelControler::levelClassName(15), "GameSceneTiltPhone");
    EXPECT_STREQ(LevelControler::levelClassName(26), "GameSceneFinal");
    // A tag beyond the table gets the template's name, not a null pointer.
    EXPECT_STREQ(LevelControler::levelClassName(99), "GameSceneTemplate");
    EXPECT_TRUE(LevelControler::isLevelBuilt(1));
    EXPECT_FALSE(LevelControler::isLevelBuilt(0));
}

TEST_F(GameFixture, ALockedLevelIsBuiltAllTheSameTheCallerDecides) {
    EXPECT_EQ(LevelControler::shareControler()->getLastLevelTag(), 1);
    stage.run(LevelControler::shareControler()->getSceneByTag(1));
    EXPECT_EQ(LevelControler::shareControler()->getCurrentLevelTag(), 1);
    // Level 1 was current just before, so the 0 below must come from running this scene.
    stage.run(LevelControler::shareControler()->getSceneByTag(0));
    EXPECT_EQ(LevelControler::shareControler()->getCurrentLevelTag(), 0) << "the template records its tag 0";
}

}  // namespace
