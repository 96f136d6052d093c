// Level 21: one finger lifts the stone only for a moment; two fingers hold it up as
// long as they stay in its catch area, and the car drives beneath it.
#include <gtest/gtest.h>

#include <cmath>

#include "GameFixture.hpp"
#include "levels/GameSceneFingerPower.hpp"
#include "levels/framework/LevelControler.hpp"
#include "menus/ModalLayer4GameOver.hpp"
#include "menus/ModalLayer4GameWin.hpp"
#include "stage/input/TouchDispatcher.hpp"
#include "stage/scene/Director.hpp"

namespace {

using Level = GameSceneFingerPower;
using stage::Vec2;
constexpr float kFrame = stage::testkit::TestStage::kFrame;

class Level21 : public GameFixture {
  protected:
    void SetUp() override { level = startLevel(21); }

    static stage::TouchDispatcher& fingers() { return stage::Director::shared().touchDispatcher(); }
    [[nodiscard]] float lift() const { return level->getStone()->getPositionY() - at(69, -112).y; }
    [[nodiscard]] bool falling() const { return level->getStone()->numberOfRunningActions() > 0; }
    [[nodiscard]] Vec2 leftOnStone() const { return at(50, -112); }
    [[nodiscard]] Vec2 rightOnStone() const { return at(90, -112); }

    // Finger 2 taps the car: it starts driving.
    void startTheCar() {
        fingers().began({{2, level->getCar()->getPosition()}});
        stage.step();
        fingers().ended({{2, level->getCar()->getPosition()}});
    }
    // Fingers 0 and 1 go down on the stone and move up together by `height`, both in
    // every event, over a third of a second; they stay down.
    void liftWithTwoFingers(float height) {
        fingers().began({{0, leftOnStone()}, {1, rightOnStone()}});
        for (int i = 1; i <= 20; ++i) {
            stage.step();
            const Vec2 up(0, height * static_cast<float>(i) / 20);
            fingers().moved({{0, leftOnStone() + up}, {1, rightOnStone() + up}});
        }
    }
    bool ended() { return level->getIsGameOver(); }

    GameScene* level = nullptr;
};

TEST_F(Level21, TwoFingersHoldTheStoneUpWhileTheCarPassesBeneathAndWins) {
    startTheCar();
    liftWithTwoFingers(130);
    EXPECT_FLOAT_EQ(lift(), 130);
    runFor(2);
    EXPECT_FLOAT_EQ(lift(), 130) << "two fingers know no time limit";
    EXPECT_FALSE(falling());
    ASSERT_TRUE(stage.runUntil([&] { return ended(); }, 10));
    EXPECT_EQ(reported.wins, std::vector<int>{21});
    EXPECT_TRUE(reported.overs.empty());
    stage.step();
    EXPECT_NE(shown<ModalLayer4GameWin>(), nullptr);
}

// The car's hit box, shrunk by 2 %, reaches 57.06 above its centre; the stone's box,
// shrunk by 4 %, 60.26 below the stone's: the car passes under a stone lifted more
// than 106.32.
TEST_F(Level21, TheCarPassesBeneathOnlyAStoneHeldHighEnough) {
    struct Case {
        float height;
        bool wins;
    };
    const Case cases[] = {{60, false},    {106, false}, {106.3f, false},
                          {106.4f, true}, {107, true},  {180, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "held " << c.height << " high");
        stage.run(LevelControler::shareControler()->getSceneByTag(21));
        level = runningLevel();
        reported.wins.clear();
        reported.overs.clear();
        startTheCar();
        liftWithTwoFingers(c.height);
        ASSERT_TRUE(stage.runUntil([&] { return ended(); }, 10));
        EXPECT_EQ(!reported.wins.empty(), c.wins);
        EXPECT_EQ(!reported.overs.empty(), !c.wins);
        fingers().ended({{0, at(0, 0)}, {1, at(0, 0)}});
    }
}

TEST_F(Level21, OneFingerLiftsTheStoneButItFallsEightTenthsOfASecondAfterTheFingerWentDown) {
    fingers().began({{0, leftOnStone()}});
    // Up one unit a frame, on and on.
    for (int frame = 1; frame <= 46; ++frame) {
        stage.step();
        fingers().moved({{0, leftOnStone() + Vec2(0, static_cast<float>(frame))}});
    }
    EXPECT_FALSE(falling());
    EXPECT_FLOAT_EQ(lift(), 46);
    runFor(3 * kFrame);
    EXPECT_TRUE(falling());
    runFor(0.9f);
    EXPECT_FLOAT_EQ(lift(), 0);
    EXPECT_EQ(played("stone_fall.mp3"), 1);
}

TEST_F(Level21, ASecondFingerCancelsTheFallAndTheStoneFollowsTheAverageOfBoth) {
    fingers().began({{0, leftOnStone()}});
    stage.step();
    fingers().moved({{0, leftOnStone() + Vec2(0, 30)}});
    EXPECT_FLOAT_EQ(lift(), 30);
    runFor(0.5f);
    fingers().began({{1, rightOnStone()}});
    runFor(1);
    EXPECT_FALSE(falling()) << "no fall 1.5 s after the first finger";
    EXPECT_FLOAT_EQ(lift(), 30);
    // Only finger 1 moves, 40 up: finger 0 keeps still (its delta is zero).
    for (int i = 1; i <= 8; ++i) {
        stage.step();
        fingers().moved(
            {{0, leftOnStone() + Vec2(0, 30)}, {1, rightOnStone() + Vec2(0, 5.0f * static_cast<float>(i))}});
    }
    EXPECT_FLOAT_EQ(lift(), 50);
    // A third finger in the catch area is ignored.
    fingers().began({{2, at(69, -60)}});
    stage.step();
    fingers().moved({{0, leftOnStone() + Vec2(0, 30)}, {1, rightOnStone() + Vec2(0, 40)}, {2, at(69, 40)}});
    EXPECT_FLOAT_EQ(lift(), 50);
    fingers().ended({{2, at(69, 40)}});
    EXPECT_FALSE(falling());
    // Lifting one of the two drops it at once.
    fingers().ended({{1, rightOnStone()}});
    EXPECT_TRUE(falling());
}

TEST_F(Level21, AFingerSlidingOutOfTheCatchAreaDropsTheStone) {
    liftWithTwoFingers(40);
    stage.step();
    // Finger 1 slides right, past the catch area's right edge (one stone width out).
    fingers().moved({{0, leftOnStone() + Vec2(0, 40)}, {1, at(69 + 63.5f + 127 + 2, -72)}});
    EXPECT_TRUE(falling());
    runFor(1);
    EXPECT_FLOAT_EQ(lift(), 0);
}

// The catch area is the stone's box (675.5 ... 802.5 on the screen) grown by one box
// width on each side: 548.5 ... 929.5.
TEST_F(Level21, AFingerTakesHoldOfTheStoneWithinOneStoneWidthOfIt) {
    struct Case {
        float x;
        bool holds;
    };
    const Case cases[] = {{std::nextafter(548.5f, 0.0f), false},
                          {548.5f, true},
                          {739, true},
                          {929.5f, true},
                          {std::nextafter(929.5f, 2000.0f), false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "finger at x " << c.x);
        const Vec2 down(c.x, at(0, -112).y);
        fingers().began({{0, down}});
        stage.step();
        fingers().moved({{0, down + Vec2(0, 20)}});
        EXPECT_EQ(lift() > 0, c.holds);
        fingers().ended({{0, down}});
        runFor(1);
    }
}

TEST_F(Level21, AStoneHeldByOneFingerFallsOnTheDrivingCar) {
    startTheCar();
    runFor(1.8f);
    fingers().began({{0, leftOnStone()}});
    stage.step();
    fingers().moved({{0, leftOnStone() + Vec2(0, 140)}});
    ASSERT_TRUE(stage.runUntil([&] { return shown<ModalLayer4GameOver>() != nullptr; }, 6));
    EXPECT_TRUE(reported.wins.empty());
    EXPECT_EQ(played("collide_stone.mp3"), 1);
}

}  // namespace
