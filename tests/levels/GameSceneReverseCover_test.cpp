// Level 24: five samples screen down in a row, with the car standing, sink the stone
// through the road; the car, tapped, then drives to the signpost.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "GameFixture.hpp"
#include "levels/GameSceneReverseCover.hpp"
#include "menus/ModalLayer4GameOver.hpp"
#include "menus/ModalLayer4GameWin.hpp"

namespace {

// Plays level 24 by feeding accelerometer samples, touches and time to the real scene. A run of
// five accepted samples starts the sink, which takes the stone behind the road and hides it after
// 4.5 s, and a tap then sends the car through to the win. The tests cross that path with a pause,
// a driving car, and a stone that is falling, held or already sunk. Tests that start the level
// again store the new scene in level, which stone() and sinking() read.
class Level24 : public GameFixture {
  protected:
    void SetUp() override { level = startLevel(24); }

    [[nodiscard]] stage::Sprite* stone() const { return level->getStone(); }
    // Compares heights with the road position, so it stays true after the sink has ended and is
    // false for a stone lifted or falling above the road.
    [[nodiscard]] bool sinking() const { return stone()->getPositionY() < at(0, -112).y; }
    // Only z varies, in g: 1 is screen down and -1 face up. Samples go in singly, so their order
    // decides whether a run is broken.
    void samples(const std::vector<double>& zs) {
        for (double z : zs) stage.accelerometerSamples({0, 0, z, 0}, 1);
    }

    GameScene* level = nullptr;
};

TEST_F(Level24, TurnedOverTheStoneSinksAndTheCarDrivesToTheSignpost) {
    samples({1, 1, 1, 1, 1});
    runFor(1.0f);
    EXPECT_TRUE(sinking());
    EXPECT_LT(stone()->getZOrder(), level->getGroundLeft()->getZOrder()) << "sinking behind the road";
    // The tap comes with 3.5 s of the sink left, so the win shows that the car need not wait for
    // the stone to vanish.
    stage.tap(level->getCar()->getPosition());  // already safe, 1 s into the sink
    EXPECT_TRUE(wonWithin(12));
    EXPECT_FALSE(stone()->isVisible());
    EXPECT_TRUE(reported.overs.empty());
    EXPECT_EQ(reported.wins, std::vector<int>{24});
}

TEST_F(Level24, TheLoopingSinkSoundStopsWhenTheStoneIsGoneAfterFourAndAHalfSeconds) {
    samples({1, 1, 1, 1, 1});
    ASSERT_EQ(played("stone_roll.mp3"), 1);
    // played() counts starts and cannot tell whether a sound still runs, so this searches the
    // current effects for a looping entry.
    const auto sinkSoundLooping = [&] {
        for (const auto& [id, e] : stage.audio().effects())
            if (e.file == "stone_roll.mp3" && e.loop) return true;
        return false;
    };
    EXPECT_TRUE(sinkSoundLooping());
    // Stops two frames short of 4.5 s, and the next run covers those two, which pins the end of
    // the sink without relying on one exact frame.
    runFor(4.5f - 2 * stage::testkit::TestStage::kFrame);
    EXPECT_TRUE(stone()->isVisible());
    EXPECT_TRUE(sinkSoundLooping());
    runFor(2 * stage::testkit::TestStage::kFrame);
    EXPECT_FALSE(stone()->isVisible());
    EXPECT_FALSE(sinkSoundLooping());
    EXPECT_NEAR(stone()->getPositionY(), at(0, -412).y, 0.01f);
}

// Five samples one a frame: the open bounds 0.88 g and 1.2 g do not count.
TEST_F(Level24, OnlyFiveTurnedOverSamplesInARowSinkTheStone) {
    struct Case {
        const char* what;
        std::vector<double> zs;
        bool sinks;
    };
    // The third case holds eight good samples but no five in a row: 0.88 ends the first run at
    // four and the second also stops at four. nextafter towards 1.0 steps up from 0.88 and down
    // from 1.2, so both land just inside the open range.
    const Case cases[] = {
        {"five at 1 g", {1, 1, 1, 1, 1}, true},
        {"four", {1, 1, 1, 1}, false},
        {"four, then 0.88 g, then four", {1, 1, 1, 1, 0.88, 1, 1, 1, 1}, false},
        {"four, then 1.2 g", {1, 1, 1, 1, 1.2}, false},
        {"the fifth just over 0.88 g", {1, 1, 1, 1, std::nextafter(0.88, 1.0)}, true},
        {"the fifth just under 1.2 g", {1, 1, 1, 1, std::nextafter(1.2, 1.0)}, true},
        {"face up", {-1, -1, -1, -1, -1}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        level = startLevel(24);
        samples(c.zs);
        runFor(0.3f);
        EXPECT_EQ(sinking(), c.sinks);
    }
}

// The level hears nothing while the pause dialog shows: samples then neither count
// nor start the count again (the same rule as the other tilt levels).
TEST_F(Level24, ThePausedSamplesAreNoPlayAndTheCarMovingStartsTheCountAgain) {
    samples({1, 1, 1, 1});
    stage.press(stage::testkit::Key::Back);
    // With four already counted, the first 1 would start the sink if it were heard, and the 0
    // would break the run, leaving the single sample after the pause as number one instead of
    // five.
    samples({1, 0, 1});
    stage.press(stage::testkit::Key::Back);
    runFor(0.3f);
    EXPECT_FALSE(sinking()) << "the paused samples did not count";
    samples({1});
    runFor(0.3f);
    EXPECT_TRUE(sinking()) << "nor did they break the run: the fifth face-down sample";

    level = startLevel(24);
    stage.tap(level->getCar()->getPosition());
    samples({1, 1, 1, 1, 1, 1, 1, 1});
    EXPECT_FALSE(sinking()) << "not while the car drives";
    EXPECT_TRUE(lostWithin(12));
    EXPECT_EQ(reported.overs, std::vector<int>{24});
}

TEST_F(Level24, AFallingStoneDoesNotSinkButTheNextTurnedOverSampleAfterItLandsDoes) {
    stage.drag(stone()->getPosition(), stone()->getPosition() + stage::Vec2(0, 100), 0.2f);
    ASSERT_GT(stone()->numberOfRunningActions(), 0u) << "let go, it falls";
    // Six samples are more than a full run, so only the fall can be holding the sink back.
    samples({1, 1, 1, 1, 1, 1});
    EXPECT_EQ(played("stone_roll.mp3"), 0);
    ASSERT_TRUE(stage.runUntil([&] { return stone()->numberOfRunningActions() == 0; }, 1));
    // One sample is enough here because the run built up during the fall is kept; a count cleared
    // on landing would need five more.
    samples({1});
    runFor(0.2f);
    EXPECT_TRUE(sinking());
}

TEST_F(Level24, AStoneHeldHighWhenThePhoneTurnsOverSinksOutOfTheCarsWayToo) {
    const stage::Vec2 from = stone()->getPosition();
    stage.touchDown(0, from);
    stage.step();
    stage.touchMove(0, from + stage::Vec2(0, 250));  // held up, not falling
    ASSERT_EQ(stone()->numberOfRunningActions(), 0u);
    samples({1, 1, 1, 1, 1});
    ASSERT_EQ(played("stone_roll.mp3"), 1) << "a held stone sinks";
    // The finger lifts after the sink has begun, and this release must not start a fall that would
    // fight it.
    stage.touchUp(0, from + stage::Vec2(0, 250));
    runFor(4.6f);
    EXPECT_FALSE(stone()->isVisible());
    // The sink ends at a fixed height, not a fixed distance down: 300 below a stone held 250 up
    // would be only -162, not -412.
    EXPECT_NEAR(stone()->getPositionY(), at(0, -412).y, 0.01f);
    stage.tap(level->getCar()->getPosition());
    EXPECT_TRUE(wonWithin(12));
    EXPECT_TRUE(reported.overs.empty());
}

TEST_F(Level24, TheSunkStoneCannotBeDraggedBackOntoTheRoad) {
    samples({1, 1, 1, 1, 1});
    runFor(4.6f);
    ASSERT_FALSE(stone()->isVisible());
    const float sunkY = stone()->getPositionY();
    // The drag starts where the stone used to lie on the road, and the unchanged height shows that
    // nothing there can be picked up any more.
    stage.drag(at(69, -112), at(69, 100), 0.3f);
    EXPECT_FLOAT_EQ(stone()->getPositionY(), sunkY);
    stage.tap(level->getCar()->getPosition());
    EXPECT_TRUE(wonWithin(12));
}

}  // namespace
