// The level registry: the table of levels, the template for every other tag, and the
// progress it keeps in the settings store.
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.hpp"
#include "levels/framework/LevelControler.hpp"
#include "levels/framework/LevelTable.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"

namespace {

// Asks the level registry and its table for levels by number and checks that number, class and
// stored progress agree. A scene from getSceneByTag holds a finished level, while LevelTable::find
// only looks up a row and gives null past the end, where rowOrTemplate falls back to row 0.
// Progress goes to the settings store as it is set, so it outlives the registry object.
TEST_F(GameFixture, AFreshInstallationStartsAtTheFirstLevel) {
    LevelControler* levels = LevelControler::shareControler();
    EXPECT_EQ(levels->getCurrentLevelTag(), 1);
    EXPECT_EQ(levels->getLastLevelTag(), 1);
    EXPECT_FALSE(levels->getIsLastHaveScored());
}

TEST_F(GameFixture, TheProgressIsStoredAtOnceAndReadBackOnTheNextStart) {
    // The values 9 and 5 differ from each other and from the starting 1, so swapped keys or a
    // value that was never read back would show.
    LevelControler::shareControler()->setLastLevelTag(9);
    LevelControler::shareControler()->setCurrentLevelTag(5);
    EXPECT_FALSE(settings.hasUnflushedChanges());
    EXPECT_EQ(settings.getIntegerForKey("key_last_level", 0), 9);
    // Dropping the registry forces the next shareControler() to build a new one, whose numbers can
    // then come only from the store.
    LevelControler::purgeControler();
    EXPECT_EQ(LevelControler::shareControler()->getLastLevelTag(), 9);
    EXPECT_EQ(LevelControler::shareControler()->getCurrentLevelTag(), 5);
}

TEST_F(GameFixture, EveryTagGivesASceneHoldingOneLevelUnderItsOwnNumber) {
    // Gives null both when the scene does not hold exactly one child and when that child is not a
    // level, so one assertion in the loops covers both.
    const auto levelIn = [](stage::Scene* scene) -> const GameScene* {
        if (scene->getChildrenCount() != 1u) return nullptr;
        return dynamic_cast<const GameScene*>(scene->getChildren().front().get());
    };
    // Every level, built or played by the template, keeps its number.
    for (int tag = LevelControler::kFirstLevel; tag <= LevelControler::kFinalLevel; ++tag) {
        const GameScene* level = levelIn(LevelControler::shareControler()->getSceneByTag(tag));
        ASSERT_NE(level, nullptr) << tag;
        EXPECT_EQ(stage::className(*level), LevelControler::levelClassName(tag)) << tag;
        EXPECT_EQ(level->getLevelTag(), tag);
    }
    // The template's own tag, a negative one and the first past the final level all end in the
    // template, and the level reports 0 rather than the number asked for.
    for (int tag : {0, -3, 27}) {
        const GameScene* level = levelIn(LevelControler::shareControler()->getSceneByTag(tag));
        ASSERT_NE(level, nullptr) << tag;
        EXPECT_EQ(stage::className(*level), "GameSceneTemplate") << tag;
        EXPECT_EQ(level->getLevelTag(), 0) << tag;
    }
}

TEST_F(GameFixture, TheTableNamesEveryLevelInOrder) {
    const char* const some[][2] = {
        {"1", "GameSceneDifferentLayer"}, {"15", "GameSceneTiltPhone"}, {"26", "GameSceneFinal"}};
    // The tag is kept as text so that it can share a row with the class name. It is converted for
    // the lookup and printed as it stands on failure.
    for (const auto& row : some) {
        const LevelRow* found = LevelTable::find(std::stoi(row[0]));
        ASSERT_NE(found, nullptr) << row[0];
        EXPECT_STREQ(found->kind.className(), row[1]);
    }
    for (int tag = LevelControler::kFirstLevel; tag <= LevelControler::kFinalLevel; ++tag)
        EXPECT_EQ(LevelTable::find(tag)->tag, tag);
    EXPECT_STREQ(LevelTable::find(0)->kind.className(), "GameSceneTemplate");
    EXPECT_EQ(LevelTable::find(27), nullptr);
    // Addresses are compared, so the fallback must be the very row stored under 0, not a copy with
    // the same contents.
    EXPECT_EQ(&LevelTable::rowOrTemplate(27), LevelTable::find(0));
    // Only the last level draws from a sheet of its own.
    EXPECT_STREQ(LevelTable::find(26)->kind.sheet, "terminate_scene.plist");
    EXPECT_STREQ(LevelTable::find(25)->kind.sheet, GameScene::kSceneSheet);
    EXPECT_STREQ(LevelControler::levelClassName(99), "GameSceneTemplate");
}

TEST_F(GameFixture, ALockedLevelIsBuiltAllTheSameTheCallerDecides) {
    EXPECT_EQ(LevelControler::shareControler()->getLastLevelTag(), 1);
    stage.run(LevelControler::shareControler()->getSceneByTag(1));
    EXPECT_EQ(LevelControler::shareControler()->getCurrentLevelTag(), 1);
    stage.run(LevelControler::shareControler()->getSceneByTag(0));
    EXPECT_EQ(LevelControler::shareControler()->getCurrentLevelTag(), 0) << "the template records its tag 0";
}

}  // namespace
