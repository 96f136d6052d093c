// Level 15: the stone rolls at the car from the start; tilting the phone right sends
// it away, and the car, tapped, drives to the signpost.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "GameFixture.hpp"
#include "levels/GameSceneTiltPhone.hpp"
#include "menus/ModalLayer4GameOver.hpp"
#include "menus/ModalLayer4GameWin.hpp"

namespace {

constexpr double kAbove = std::numeric_limits<double>::infinity();

class Level15 : public GameFixture {
  protected:
    void SetUp() override { level = startLevel(15); }

    [[nodiscard]] stage::Sprite* stone() const { return level->getStone(); }
    // How far the stone rolls to the right over the next few frames (negative: left).
    float rollOver(int frames) {
        const float before = stone()->getPositionX();
        for (int i = 0; i < frames; ++i) stage.step();
        return stone()->getPositionX() - before;
    }
    // One sample of a sideways tilt, then the phone held level.
    void tiltOnce(double x) {
        stage.accelerometerSamples({x, 0, -std::sqrt(std::max(0.0, 1 - x * x)), 0}, 1);
    }

    GameScene* level = nullptr;
};

TEST_F(Level15, WithoutATiltTheStoneRollsIntoTheStandingCarAndTheCarIsBlownApart) {
    EXPECT_EQ(played("stone_roll.mp3"), 1);
    EXPECT_LT(rollOver(6), 0) << "rolling at the car from the start";
    ASSERT_TRUE(stage.runUntil([&] { return played("boom.mp3") == 1; }, 3));
    EXPECT_NEAR(stage.platform().monotonicSeconds(), 2.05, 0.05) << "a player has about 2 s to tilt";
    EXPECT_TRUE(lostWithin(8));
    EXPECT_EQ(reported.overs, std::vector<int>{15});
    stage.tap(level->getCar()->getPosition());
    EXPECT_EQ(played("car_run.mp3"), 0) << "no input after the crash";
}

TEST_F(Level15, TiltingRightSendsTheStoneAwayAndTheCarDrivesToTheSignpost) {
    runFor(0.5f);
    stage.tilt(1, 0, 0);
    runFor(0.5f);
    stage.tilt(0, 0, -1);
    EXPECT_GT(rollOver(6), 0);
    EXPECT_EQ(played("stone_roll.mp3"), 2);
    runFor(4.5f);
    EXPECT_FALSE(stone()->isVisible()) << "the roll ends with the stone gone";
    EXPECT_GT(stone()->getPositionX(), at(500, 0).x);
    stage.tap(level->getCar()->getPosition());
    EXPECT_TRUE(wonWithin(12));
    EXPECT_EQ(reported.wins, std::vector<int>{15});
    EXPECT_TRUE(reported.overs.empty());
}

// Tilts at the strict thresholds (in the accelerometer's own type), in the direction
// the stone already rolls, and while the pause menu is shown.
TEST_F(Level15, OnlyATiltBeyondEightTenthsOfAGAgainstTheRollTurnsTheStone) {
    struct Case {
        const char* what;
        double first, second;  // samples 0.2 s apart; NaN for none
        bool pausedForSecond;
        float expectedDirection;  // +1 right, -1 left
        int rollSounds;
    };
    const double none = std::nan("");
    const Case cases[] = {
        {"exactly 0.8 g", 0.8, none, false, -1, 1},
        {"just over 0.8 g", std::nextafter(0.8, kAbove), none, false, +1, 2},
        {"left while it rolls left", -1, none, false, -1, 1},
        {"right, then exactly -0.8 g", 1, -0.8, false, +1, 2},
        {"right, then just under -0.8 g", 1, std::nextafter(-0.8, -kAbove), false, -1, 3},
        {"right, then right again", 1, 1, false, +1, 2},
        {"right, then left in the pause menu", 1, -1, true, +1, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int soundsBefore = played("stone_roll.mp3");
        level = startLevel(15);
        tiltOnce(c.first);
        runFor(0.2f);
        if (!std::isnan(c.second)) {
            if (c.pausedForSecond) stage.press(stage::testkit::Key::Back);
            tiltOnce(c.second);
            if (c.pausedForSecond) stage.press(stage::testkit::Key::Back);
        }
        EXPECT_EQ(std::signbit(rollOver(6)), c.expectedDirection < 0);
        EXPECT_EQ(played("stone_roll.mp3") - soundsBefore, c.rollSounds);
    }
}

// The desktop's Right arrow, held, tilts by 4 g a second (1/15 g a sample): the stone
// turns a fifth of a second after the key went down, with 1.8 s to spare.
TEST_F(Level15, AHeldArrowKeyTurnsTheStoneInAFifthOfASecond) {
    double x = 0;
    for (int sample = 1; sample <= 11; ++sample) tiltOnce(x = std::min(1.0, x + 4.0 / 60));
    EXPECT_LT(rollOver(1), 0) << "at " << x << " g it still rolls at the car";
    for (int sample = 12; sample <= 15; ++sample) tiltOnce(x = std::min(1.0, x + 4.0 / 60));
    EXPECT_GT(rollOver(1), 0);
    stage.tap(level->getCar()->getPosition());
    runFor(5);
    EXPECT_TRUE(wonWithin(12));
}

TEST_F(Level15, RightThenLeftSendsTheStoneBackSixHundredUnitsWhereItHidesAndTheCarStillMeetsIt) {
    tiltOnce(1);
    runFor(3.5f);  // well past the signpost...
    tiltOnce(-1);  // ...and back towards the car for 5 s
    const float turnedAt = stone()->getPositionX();
    runFor(5.1f);
    EXPECT_FALSE(stone()->isVisible());
    EXPECT_NEAR(stone()->getPositionX(), turnedAt - 600, 1);
    EXPECT_GT(stone()->getPositionX(), level->getCar()->getPositionX() + 150)
        << "it stopped in the car's path";
    tiltOnce(1);
    EXPECT_EQ(rollOver(6), 0) << "tilts no longer move it";
    stage.tap(level->getCar()->getPosition());
    ASSERT_TRUE(stage.runUntil([&] { return played("boom.mp3") == 1; }, 6))
        << "the hidden stone stops the car";
    EXPECT_TRUE(lostWithin(8));
    EXPECT_TRUE(reported.wins.empty());
}

TEST_F(Level15, OnlyATapOnTheCarStartsIt) {
    tiltOnce(1);
    tapAt(0, 0);
    tapAt(-316, 40);  // just above the car
    runFor(0.5f);
    EXPECT_EQ(played("car_run.mp3"), 0);
    stage.tap(level->getCar()->getPosition());
    EXPECT_EQ(played("car_run.mp3"), 1);
}

}  // namespace
