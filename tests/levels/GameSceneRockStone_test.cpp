// Level 23: four strong samples in a row shake the stone loose; it rolls away and the
// car, tapped, drives to the signpost.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "GameFixture.hpp"
#include "levels/GameSceneRockStone.hpp"
#include "menus/ModalLayer4GameOver.hpp"
#include "menus/ModalLayer4GameWin.hpp"

namespace {

// Plays level 23 on the simulated stage, with each test getting a fresh level from SetUp.
// Accelerometer samples, fingers and the Back key go in, frames are then run so that started
// actions can take effect, and the outcome is read from the stone's position and visibility, the
// sounds played and the wins or losses reported.
class Level23 : public GameFixture {
  protected:
    void SetUp() override { level = startLevel(23); }

    [[nodiscard]] stage::Sprite* stone() const { return level->getStone(); }
    // Compared exactly, so even a tiny shift counts as having left home.
    [[nodiscard]] bool stoneAtHome() const { return stone()->getPosition() == at(69, -112); }
    // Only x varies. With z at -1 the whole vector is longer than 1 g even at x = 0.2, so the weak
    // samples in the cases below also show that the level judges x alone.
    void samples(const std::vector<double>& xs) {
        for (double x : xs) stage.accelerometerSamples({x, 0, -1, 0}, 1);
    }

    GameScene* level = nullptr;
};

TEST_F(Level23, AShakeRollsTheStoneAwayAndTheCarDrivesToTheSignpost) {
    stage.shake(0.5f);
    EXPECT_EQ(played("stone_roll.mp3"), 1);
    EXPECT_GT(stone()->getPositionX(), at(69, 0).x);
    runFor(5);
    EXPECT_FALSE(stone()->isVisible());
    // The roll covers 600 units, from 69 to 669, and is over within the 5 s.
    EXPECT_NEAR(stone()->getPositionX(), at(669, 0).x, 0.01f);
    stage.shake(0.5f);
    EXPECT_EQ(played("stone_roll.mp3"), 1) << "it rolls once";
    stage.tap(level->getCar()->getPosition());
    EXPECT_TRUE(wonWithin(12));
    EXPECT_EQ(reported.wins, std::vector<int>{23});
}

TEST_F(Level23, DrivingIntoTheStoneLoses) {
    stage.tap(level->getCar()->getPosition());
    EXPECT_TRUE(lostWithin(12));
    EXPECT_EQ(reported.overs, std::vector<int>{23});
    EXPECT_TRUE(stage.logged("车头损坏"));
}

// Samples one a frame; only four in a row above 1 g (either way) roll the stone.
TEST_F(Level23, OnlyFourStrongSamplesInARowRollTheStone) {
    // The smallest double above 1. Narrowed to float it would become exactly 1, so this case needs
    // the comparison made in double.
    const double overOne = std::nextafter(1.0, 2.0);
    struct Case {
        const char* what;
        std::vector<double> xs;
        bool rolls;
    };
    const Case cases[] = {
        {"four strong", {1.5, -1.5, 1.5, -1.5}, true},
        {"three strong", {1.5, -1.5, 1.5}, false},
        {"three, a weak one, three", {1.5, -1.5, 1.5, 0.2, -1.5, 1.5, -1.5}, false},
        {"the fourth exactly 1 g", {1.5, -1.5, 1.5, 1.0}, false},
        {"the fourth exactly -1 g", {1.5, -1.5, 1.5, -1.0}, false},
        {"the fourth just over 1 g", {1.5, -1.5, 1.5, overOne}, true},
        {"four just under -1 g", {-overOne, -overOne, -overOne, -overOne}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A new level for each case, or the three strong samples of one case would count towards
        // the next.
        level = startLevel(23);
        // Plays add up over the whole test, so each case compares against its own starting count.
        const int before = played("stone_roll.mp3");
        samples(c.xs);
        runFor(0.5f);
        EXPECT_EQ(!stoneAtHome(), c.rolls);
        EXPECT_EQ(played("stone_roll.mp3") - before, c.rolls ? 1 : 0);
    }
}

TEST_F(Level23, ShakingInThePauseMenuNeitherCountsNorStartsTheCountAgain) {
    samples({1.5, -1.5});
    stage.press(stage::testkit::Key::Back);
    // If heard, the zeros would reset the count of two and the four strong samples would roll the
    // stone.
    samples({0, 0, 1.5, -1.5, 1.5, -1.5});
    stage.press(stage::testkit::Key::Back);
    stage.step();
    EXPECT_TRUE(stoneAtHome());
    samples({1.5, -1.5});  // the third and fourth
    runFor(0.2f);
    EXPECT_FALSE(stoneAtHome());
}

TEST_F(Level23, AFallingStoneDoesNotRollButTheFirstStrongSampleAfterItLandsDoes) {
    stage.drag(stone()->getPosition(), stone()->getPosition() + stage::Vec2(0, 100), 0.2f);
    ASSERT_GT(stone()->numberOfRunningActions(), 0u) << "let go, it falls";
    samples({1.5, -1.5, 1.5, -1.5, 1.5});
    EXPECT_EQ(played("stone_roll.mp3"), 0);
    ASSERT_TRUE(stage.runUntil([&] { return stone()->numberOfRunningActions() == 0; }, 1));
    EXPECT_TRUE(stoneAtHome());
    // One sample is enough because the five during the fall were counted, though they could not
    // start a roll.
    samples({-1.5});
    runFor(0.2f);
    EXPECT_EQ(played("stone_roll.mp3"), 1);
    EXPECT_FALSE(stoneAtHome());
}

TEST_F(Level23, AFingerThatBeganOnTheCarStartsItAndLiftsTheStone) {
    const stage::Vec2 car = level->getCar()->getPosition();
    stage.touchDown(0, car);
    stage.step();
    stage.touchMove(0, car + stage::Vec2(0, 50));
    EXPECT_FLOAT_EQ(stone()->getPositionY(), at(0, -112 + 50).y);
    EXPECT_EQ(played("car_run.mp3"), 1);
    // Two frames short of 0.8 s it still hangs; three more frames pass the limit by one, with the
    // finger never lifted.
    runFor(0.8f - 2 * stage::testkit::TestStage::kFrame);
    EXPECT_EQ(stone()->numberOfRunningActions(), 0u);
    runFor(3 * stage::testkit::TestStage::kFrame);
    EXPECT_GT(stone()->numberOfRunningActions(), 0u) << "it drops 0.8 s after the finger first moved";
}

}  // namespace
