// Level 20: a finger digs a tunnel through the earth past three checkpoints; lifted,
// the car dives in, and a tap drives it under the stone to the signpost. Played with
// fingers on the real scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameFixture.hpp"
#include "levels/GameSceneTunnel.hpp"
#include "menus/ModalLayer4GameOver.hpp"
#include "menus/ModalLayer4GameWin.hpp"
#include "menus/ModalLayer4Menu.hpp"
#include "stage/scene/Director.hpp"

namespace {

using Level = GameSceneTunnel;
using stage::Vec2;

class Level20 : public GameFixture {
  protected:
    void SetUp() override { start(); }
    void start() { level = static_cast<Level*>(startLevel(Level::kTag)); }

    // A checkpoint on the screen: 0 is the entrance.
    [[nodiscard]] Vec2 checkpoint(int i) const {
        return at(Level::kDigPlaces[static_cast<std::size_t>(i)].x,
                  Level::kDigPlaces[static_cast<std::size_t>(i)].y);
    }
    [[nodiscard]] bool shows(const std::string& picture) { return stage.renderer().hasTexture(picture); }
    [[nodiscard]] bool carDriving() const { return level->getCar()->numberOfRunningActions() > 0; }
    [[nodiscard]] bool inTunnel() const { return level->getCar()->getPosition() == at(-7, -263); }

    // Finger `finger` down at `from`, then moves through `points`, ten units a move;
    // the finger stays down.
    void digAlong(Vec2 from, const std::vector<Vec2>& points, int finger = 0) {
        stage.touchDown(finger, from);
        stage.step();
        Vec2 here = from;
        for (const Vec2 to : points) {
            const int moves = std::max(1, static_cast<int>(std::ceil(here.distance(to) / 10)));
            for (int m = 1; m <= moves; ++m) {
                stage.touchMove(finger,
                                here + (to - here) * (static_cast<float>(m) / static_cast<float>(moves)));
                stage.step();
            }
            here = to;
        }
        last = here;
    }
    // The whole dig, from the entrance through the three checkpoints.
    void digThrough(int finger = 0) {
        digAlong(checkpoint(0), {checkpoint(1), checkpoint(2), checkpoint(3)}, finger);
    }
    void tapCar(int finger = 1) {
        const Vec2 car = level->getCar()->getPosition();
        stage.touchDown(finger, car);
        stage.step();
        stage.touchUp(finger, car);
    }

    Level* level = nullptr;
    Vec2 last;
};

TEST_F(Level20, ATunnelDugThroughTakesTheCarUnderTheStoneToTheSignpost) {
    EXPECT_TRUE(shows("tunnel0.png"));
    EXPECT_FALSE(level->getGroundRight()->isVisible()) << "one block of earth";
    digAlong(checkpoint(0), {checkpoint(1)});
    EXPECT_TRUE(shows("tunnel1.png"));
    digAlong(last, {checkpoint(2)});
    EXPECT_TRUE(shows("tunnel2.png"));
    digAlong(last, {checkpoint(3)});
    EXPECT_TRUE(shows("tunnel3.png"));
    EXPECT_FALSE(carDriving()) << "the car waits for the finger to lift";

    stage.touchUp(0, last);
    runFor(Level::kRampSeconds + Level::kFloorSeconds + 0.1f);
    EXPECT_TRUE(inTunnel());
    EXPECT_EQ(level->getCar()->getRotation(), 0);
    EXPECT_GT(level->getCar()->getZOrder(), level->getGroundLeft()->getZOrder()) << "seen in the bore";

    tapCar();
    ASSERT_TRUE(stage.runUntil([&] { return level->getPGameWin() != nullptr; }, 8));
    EXPECT_EQ(reported.wins, std::vector<int>{Level::kTag});
    EXPECT_EQ(played("collide_stone.mp3"), 0) << "it passed under the stone";
    EXPECT_NEAR(level->getCar()->getPositionX(), level->getSignpost()->getPositionX(), Level::kArrivalX);
    // Out of the tunnel's mouth and back on the road, wheels and all on the screen.
    EXPECT_FLOAT_EQ(level->getCar()->getPositionY(), at(0, -123).y) << "on the road";
    EXPECT_EQ(level->getCar()->getRotation(), 0);
    EXPECT_GE(level->getCar()->boundingBox().getMinY(), 0) << "its wheels on the screen";
    stage.step();
    EXPECT_NE(shown<ModalLayer4GameWin>(), nullptr);
    EXPECT_EQ(missingArt(), std::vector<std::string>{}) << "every picture on the way was there";
}

TEST_F(Level20, TheCarDrivenOnTheRoadCrashesIntoTheStone) {
    tapCar();
    ASSERT_TRUE(stage.runUntil([&] { return !reported.overs.empty(); }, 12));
    EXPECT_EQ(reported.overs, std::vector<int>{Level::kTag});
    EXPECT_TRUE(stage.logged("车头损坏"));
    stage.step();
    EXPECT_NE(shown<ModalLayer4GameOver>(), nullptr);
}

TEST_F(Level20, ADigFinishedWhileTheCarDrivesLeavesItOnTheRoadToCrash) {
    tapCar();
    digThrough();
    stage.touchUp(0, last);
    EXPECT_TRUE(shows("tunnel3.png"));
    ASSERT_TRUE(stage.runUntil([&] { return !reported.overs.empty(); }, 12));
    EXPECT_TRUE(stage.logged("车头损坏")) << "it met the stone on the road";
    EXPECT_TRUE(reported.wins.empty());
}

TEST_F(Level20, AStoneLiftedOverTheRoadFallsOnTheCarPassingUnder) {
    tapCar();
    ASSERT_TRUE(stage.runUntil(
        [&] { return level->getStone()->getPositionX() - level->getCar()->getPositionX() < 175; }, 10));
    const Vec2 stone = level->getStone()->getPosition();
    stage.touchDown(0, stone);
    stage.touchMove(0, stone + Vec2{0, 150});  // over the roof at once; held still
    ASSERT_TRUE(stage.runUntil([&] { return !reported.overs.empty(); }, 5));
    EXPECT_TRUE(stage.logged("车身损坏"));
    EXPECT_TRUE(shows("carSmash2.png") || shows("carSmash1.png")) << "flattened from above";
    EXPECT_TRUE(reported.wins.empty());
}

TEST_F(Level20, AFingerThatLeavesTheEarthStopsDiggingButKeepsWhatItDug) {
    digAlong(checkpoint(0), {checkpoint(1), checkpoint(1) + Vec2{0, 150}, checkpoint(2)});
    stage.touchUp(0, last);
    stage.step();
    EXPECT_TRUE(shows("tunnel1.png"));
    EXPECT_FALSE(shows("tunnel2.png")) << "out of the earth the finger no longer digs";
    // A new dig starts left of checkpoint 1 and goes on from there.
    digAlong(checkpoint(1) + Vec2{-30, 0}, {checkpoint(2), checkpoint(3)});
    stage.touchUp(0, last);
    EXPECT_TRUE(shows("tunnel3.png"));
    runFor(2);
    EXPECT_TRUE(inTunnel());
}

TEST_F(Level20, LettingGoOfTheFingerThroughAPauseDialogStillTakesTheCarDown) {
    digThrough();
    stage.press(stage::testkit::Key::Back);
    stage.step();
    ASSERT_NE(shown<ModalLayer4Menu>(), nullptr);
    stage.press(stage::testkit::Key::Back);
    stage.touchUp(0, last);
    runFor(2);
    EXPECT_TRUE(inTunnel());
    tapCar();
    EXPECT_TRUE(stage.runUntil([&] { return level->getPGameWin() != nullptr; }, 8));
}

TEST_F(Level20, TheCarGoesDownTheRampOnceAndWaitsInTheTunnel) {
    digThrough();
    stage.touchUp(0, last);
    runFor(2);
    ASSERT_TRUE(inTunnel());
    // A finger on the stone lets go through the pause dialog: the car stays where it is.
    const Vec2 stone = level->getStone()->getPosition();
    stage.touchDown(0, stone);
    stage.step();
    stage.press(stage::testkit::Key::Back);
    stage.step();
    stage.press(stage::testkit::Key::Back);
    for (int frame = 0; frame < 120; ++frame) {
        stage.step();
        ASSERT_TRUE(inTunnel()) << "frame " << frame;
    }
    stage.touchUp(0, stone);
}

// The dig's thresholds, from the entrance side: a dig starts left of checkpoint 1's
// x + 36 (checkpoint 2's at progress 2), checkpoint 1 is reached within 44, the
// others within 36.
struct DigCase {
    const char* name;
    int dugTo;         // checkpoints dug before the case's finger
    Vec2 start;        // where the finger comes down, from checkpoint `dugTo`
    bool startNudged;  // one float step to the left
    float reach;       // the finger's last move stops this far left of the next checkpoint
    bool reachNudged;  // one float step further away
    bool digs;         // the next checkpoint is reached
};

class Level20Dig : public Level20, public ::testing::WithParamInterface<DigCase> {};

TEST_P(Level20Dig, OnlyAFingerThatStartsAndReachesCloseEnoughDigsOn) {
    const DigCase& c = GetParam();
    if (c.dugTo >= 1) {
        std::vector<Vec2> path;
        for (int i = 1; i <= c.dugTo; ++i) path.push_back(checkpoint(i));
        digAlong(checkpoint(0), path);
        stage.touchUp(0, last);
        stage.step();
        ASSERT_EQ(level->digProgress(), c.dugTo);
    }
    const Vec2 next = checkpoint(c.dugTo + 1);
    Vec2 start = checkpoint(c.dugTo == 0 ? 1 : c.dugTo) + c.start;
    if (c.startNudged) start.x = std::nextafter(start.x, 0.0f);
    Vec2 end{next.x - c.reach, next.y};
    if (c.reachNudged) end.x = std::nextafter(end.x, 0.0f);
    ASSERT_EQ(next.x - end.x > c.reach, c.reachNudged) << "the case is what it says, to the float";
    digAlong(start, {end});
    stage.touchUp(0, last);
    stage.step();
    EXPECT_EQ(shows("tunnel" + std::to_string(c.dugTo + 1) + ".png"), c.digs);
    EXPECT_EQ(level->digProgress(), c.dugTo + (c.digs ? 1 : 0));
}

INSTANTIATE_TEST_SUITE_P(
    Level20, Level20Dig,
    ::testing::Values(DigCase{"FromTheEntrance", 0, {-159, 18}, false, 0, false, true},
                      DigCase{"StartJustLeftOfCheckpoint1Plus36", 0, {36, 0}, true, 0, false, true},
                      DigCase{"StartAtCheckpoint1Plus36", 0, {36, 0}, false, 0, false, false},
                      DigCase{"Checkpoint1From44", 0, {-100, 0}, false, 44, false, true},
                      DigCase{"Checkpoint1FromJustOver44", 0, {-100, 0}, false, 44, true, false},
                      DigCase{"Checkpoint2From36", 1, {-40, 0}, false, 36, false, true},
                      DigCase{"Checkpoint2FromJustOver36", 1, {-40, 0}, false, 36, true, false},
                      DigCase{
                          "Checkpoint2StartJustLeftOfCheckpoint1Plus36", 1, {36, 0}, true, 0, false, true},
                      DigCase{"Checkpoint2StartAtCheckpoint1Plus36", 1, {36, 0}, false, 0, false, false},
                      DigCase{"Checkpoint3From36", 2, {-40, 0}, false, 36, false, true},
                      DigCase{"Checkpoint3FromJustOver36", 2, {-40, 0}, false, 36, true, false},
                      DigCase{"Checkpoint3StartAtCheckpoint2Plus36", 2, {36, 0}, false, 0, false, false}),
    [](const auto& row) { return std::string(row.param.name); });

// The checkpoints are placed from the window's centre when the level is made: the
// same dig wins in a wider window, and the narrower window's places do not.
class Level20Wide : public Level20 {
  protected:
    void SetUp() override {
        stage::Director::shared().setFrameSize({1600, 640});
        start();
    }
};

TEST_F(Level20Wide, TheCheckpointsFollowTheWindowCentre) {
    ASSERT_EQ(stage.winSize().width, 1600);
    digThrough();
    stage.touchUp(0, last);
    runFor(2);
    ASSERT_TRUE(inTunnel());
    tapCar();
    EXPECT_TRUE(stage.runUntil([&] { return level->getPGameWin() != nullptr; }, 8));
}

TEST_F(Level20Wide, TheNarrowWindowsPlacesDoNotGetThrough) {
    // Where the checkpoints are in a 1340-wide window, 130 further left than here.
    const Vec2 shift{-130, 0};
    digAlong(checkpoint(0) + shift, {checkpoint(1) + shift, checkpoint(2) + shift, checkpoint(3) + shift});
    stage.touchUp(0, last);
    EXPECT_LT(level->digProgress(), 3);
    runFor(2);
    EXPECT_FALSE(inTunnel());
}

}  // namespace
