// Level 1: the stone can be lifted but always drops back; a tap on the car wins.
#include <gtest/gtest.h>

#include "GameFixture.hpp"
#include "levels/GameSceneDifferentLayer.hpp"
#include "levels/framework/LevelControler.hpp"
#include "menus/GuideLayer.hpp"
#include "menus/ModalLayer4GameWin.hpp"

namespace {

// Plays level 1 with simulated touches and reads the result back from the scene, the sounds played
// and the reports sent. SetUp leaves the guide closed and the level running, so a test can touch
// the stone or the car straight away. Time passes only when a test steps or runs the stage, which
// is why touches are followed by frames before timed effects are checked. A running action on the
// stone counts as a fall in progress.
class Level1 : public GameFixture {
  protected:
    void SetUp() override { level = startFirstLevelAndCloseGuide(); }

    [[nodiscard]] float restY() const { return GameScene::place(GameScene::kStoneHome).y; }
    [[nodiscard]] stage::Vec2 stoneAt() const { return level->getStone()->getPosition(); }
    [[nodiscard]] bool dropping() const { return level->getStone()->numberOfRunningActions() > 0; }

    GameScene* level = nullptr;
};

TEST_F(Level1, OpensWithTheGuideWhichTheBackButtonCloses) {
    // This second start brings the guide back after SetUp closed it. The returned scene is not
    // stored, so level still points at the earlier one and must not be used in this test.
    startLevel(1);
    EXPECT_NE(shown<GuideLayer>(), nullptr);
    EXPECT_EQ(reported.scenes.back(), "GameSceneDifferentLayer");
    tapAt(-280, -250);
    stage.step();
    EXPECT_EQ(shown<GuideLayer>(), nullptr);
    EXPECT_EQ(panel()->getGuideLayer(), nullptr);
}

TEST_F(Level1, ATapOnTheCarDrivesItPastTheStoneAndWins) {
    const stage::Vec2 stoneBefore = stoneAt();
    EXPECT_GT(level->getCar()->getZOrder(), level->getStone()->getZOrder()) << "the car passes in front";
    stage.tap(level->getCar()->getPosition());
    ASSERT_TRUE(stage.runUntil([&] { return level->getPGameWin() != nullptr; }, 10));
    EXPECT_EQ(stoneAt(), stoneBefore);
    EXPECT_EQ(reported.wins, std::vector<int>{1});
    EXPECT_EQ(played("car_run.mp3"), 1);
    EXPECT_EQ(played("common_win.mp3"), 1);
    stage.step();
    EXPECT_NE(shown<ModalLayer4GameWin>(), nullptr);
    // Winning level 1 moves the stored level on to 2, while the report below carries the tag of
    // the level just passed, 1.
    EXPECT_EQ(LevelControler::shareControler()->getLastLevelTag(), 2);
    EXPECT_TRUE(reported.sent(R"({"group":"umeng", "func":"pass", "attr":{"tag":1}})"));
}

TEST_F(Level1, TappingTheCarTwiceDrivesOnce) {
    stage.tap(level->getCar()->getPosition());
    runFor(0.5f);
    stage.tap(level->getCar()->getPosition());
    EXPECT_EQ(played("car_run.mp3"), 1);
}

TEST_F(Level1, AHeldStoneDropsEightTenthsOfASecondAfterTheFingerTookHold) {
    stage.touchDown(0, stoneAt());
    stage.step();
    stage.touchMove(0, stoneAt() + stage::Vec2(0, 60));
    const float lifted = stoneAt().y;
    EXPECT_FLOAT_EQ(lifted, restY() + 60);
    EXPECT_FLOAT_EQ(stoneAt().x, at(69, 0).x);

    // One frame has already passed since the touch, so this wait ends two frames short of 0.8 s
    // and the next three frames end one frame past it.
    runFor(0.8f - 3 * stage::testkit::TestStage::kFrame);  // the finger stays still
    EXPECT_FLOAT_EQ(stoneAt().y, lifted);
    EXPECT_FALSE(dropping());
    runFor(3 * stage::testkit::TestStage::kFrame);
    EXPECT_TRUE(dropping());
    runFor(0.8f + stage::testkit::TestStage::kFrame);
    EXPECT_FLOAT_EQ(stoneAt().y, restY());
    EXPECT_EQ(played("stone_fall.mp3"), 1);
    stage.touchUp(0, stoneAt());
    EXPECT_EQ(played("stone_fall.mp3"), 1) << "releasing a stone at rest is silent";
}

TEST_F(Level1, DraggingOnDoesNotKeepTheStoneUpAndDoesNotMoveItWhileItDrops) {
    const stage::Vec2 start = stoneAt();
    stage.touchDown(0, start);
    // Up by one unit a frame for 1.2 s: the drop starts at 0.8 s whatever the finger does.
    for (int frame = 1; frame <= 72; ++frame) {
        stage.step();
        stage.touchMove(0, start + stage::Vec2(0, static_cast<float>(frame)));
    }
    EXPECT_TRUE(dropping());
    // At 60 frames a second 0.8 s is 48 frames, so 48 units of lift; if later moves still counted,
    // the stone could be up to 72 above its rest.
    EXPECT_LT(stoneAt().y, restY() + 48) << "no higher than at 0.8 s";
    runFor(0.9f);
    EXPECT_FLOAT_EQ(stoneAt().y, restY());
    // The timer has fired: the next move lifts the stone again.
    stage.touchMove(0, start + stage::Vec2(0, 120));
    EXPECT_GT(stoneAt().y, restY());
    stage.touchUp(0, start);
    EXPECT_TRUE(dropping()) << "letting go drops it at once";
}

TEST_F(Level1, ADragDownwardsLeavesTheStoneAtRest) {
    stage.drag(stoneAt(), stoneAt() + stage::Vec2(0, -80), 0.3f);
    EXPECT_FLOAT_EQ(stoneAt().y, restY());
    EXPECT_FALSE(dropping());
    // A second outlasts the 0.8 s hold time, so a late thud would be caught too.
    runFor(1);
    EXPECT_EQ(played("stone_fall.mp3"), 0);
}

TEST_F(Level1, TheCarAndTheStoneAreIndependent) {
    stage.touchDown(0, stoneAt());
    stage.step();
    stage.touchMove(0, stoneAt() + stage::Vec2(0, 90));
    stage.touchDown(1, level->getCar()->getPosition());
    stage.step();
    // Both fingers let go within one frame, so each release has to reach its own target.
    stage.touchUp(1, level->getCar()->getPosition());
    stage.touchUp(0, stoneAt());
    EXPECT_TRUE(dropping());
    EXPECT_GT(level->getCar()->numberOfRunningActions(), 0u);
    EXPECT_TRUE(stage.runUntil([&] { return level->getPGameWin() != nullptr; }, 10));
}

}  // namespace
