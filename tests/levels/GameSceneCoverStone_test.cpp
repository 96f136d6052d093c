// Level 10: a finger held on the stone for more than a second hides it; the car
// drives through while it stays covered and crashes into it once it is back.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "GameFixture.hpp"
#include "levels/GameSceneCoverStone.hpp"
#include "menus/ModalLayer4GameOver.hpp"
#include "menus/ModalLayer4GameWin.hpp"

namespace {

using stage::Vec2;
using stage::testkit::TestStage;

class Level10 : public GameFixture {
  protected:
    void SetUp() override { level = startLevel(10); }

    [[nodiscard]] Vec2 stoneAt() const { return level->getStone()->getPosition(); }
    [[nodiscard]] Vec2 carAt() const { return level->getCar()->getPosition(); }
    [[nodiscard]] bool stoneShown() const { return TestStage::isShown(level->getStone()); }
    [[nodiscard]] std::int64_t clockMs() {
        const stage::TimeOfDay t = stage.platform().timeOfDay();
        return t.seconds * 1000 + t.microseconds / 1000;
    }
    void tapCar(int finger) {
        stage.touchDown(finger, carAt());
        stage.step();
        stage.touchUp(finger, carAt());
    }

    GameScene* level = nullptr;
};

TEST_F(Level10, AFingerOnTheStoneHidesItAndTheCarDrivesThroughToTheSignpost) {
    EXPECT_EQ(reported.scenes.back(), "GameSceneCoverStone");
    stage.touchDown(0, stoneAt() + Vec2(20, 30));
    runFor(1.1f);
    EXPECT_FALSE(stoneShown());

    // The second finger lands on the car and wiggles there: the covering finger
    // comes along in every move event, unmoved, and keeps covering.
    stage.touchDown(1, carAt());
    stage.step();
    stage.touchMove(1, carAt() + Vec2(8, 4));
    stage.step();
    stage.touchUp(1, carAt());
    EXPECT_FALSE(stoneShown());
    ASSERT_TRUE(wonWithin(12));
    EXPECT_FALSE(stoneShown()) << "the finger never left the stone";
    stage.step();
    EXPECT_NE(shown<ModalLayer4GameWin>(), nullptr);
    EXPECT_EQ(reported.wins, std::vector<int>{10});
    EXPECT_EQ(played("collide_stone.mp3"), 0);
}

TEST_F(Level10, TheStoneGoesOnlyAfterMoreThanASecondOfCover) {
    struct Case {
        std::int64_t heldMs;
        bool hidden;
    };
    for (const Case c : {Case{999, false}, Case{1000, false}, Case{1001, true}}) {
        SCOPED_TRACE(c.heldMs);
        level = startLevel(10);
        stage.touchDown(0, stoneAt());
        const std::int64_t start = clockMs();
        // The wall clock on its own, a tenth of a millisecond at a time, then one frame
        // of no game time so that the level looks at it.
        while (clockMs() - start < c.heldMs) stage.platform().advance(1e-4);
        stage.step(0);
        EXPECT_EQ(stoneShown(), !c.hidden);
        stage.touchUp(0, stoneAt());
        stage.step();
        EXPECT_TRUE(stoneShown()) << "back as soon as the finger is gone";
    }
}

TEST_F(Level10, ACoveringFingerMayWanderOneHundredFromTheStoneCentreButNoFurther) {
    struct Case {
        float dx;
        bool covered;
    };
    const float centreX = at(69, -112).x;
    for (const Case c : {Case{99, true}, Case{100, true},
                         Case{std::nextafter(centreX + 100, 2000.f) - centreX, false}, Case{-101, false}}) {
        SCOPED_TRACE(c.dx);
        level = startLevel(10);
        stage.touchDown(0, stoneAt());
        runFor(1.1f);
        ASSERT_FALSE(stoneShown());
        stage.touchMove(0, {stoneAt().x + c.dx, stoneAt().y});
        stage.step();
        EXPECT_EQ(stoneShown(), !c.covered);
        // Coming back does not cover it again: only a new touch does.
        stage.touchMove(0, stoneAt());
        runFor(1.1f);
        EXPECT_EQ(stoneShown(), !c.covered);
        stage.touchUp(0, stoneAt());
    }
}

TEST_F(Level10, TheCarStartedFirstGetsThroughOnlyIfTheStoneIsGoneBeforeItArrives) {
    // The car's crash box reaches the stone's 2.41 s after the tap.
    struct Case {
        float coverAfter;
        bool wins;
    };
    for (const Case c : {Case{0.2f, true}, Case{1.3f, true}, Case{1.5f, false}}) {
        SCOPED_TRACE(c.coverAfter);
        level = startLevel(10);
        const std::size_t winsBefore = reported.wins.size();
        const int crashesBefore = played("collide_stone.mp3");
        tapCar(0);
        runFor(c.coverAfter);
        stage.touchDown(1, stoneAt());
        if (c.wins) {
            EXPECT_TRUE(wonWithin(12));
            EXPECT_EQ(played("collide_stone.mp3"), crashesBefore);
        } else {
            EXPECT_TRUE(lostWithin(12));
            EXPECT_TRUE(stoneShown()) << "it was still there when the car hit it";
            EXPECT_EQ(played("collide_stone.mp3"), crashesBefore + 1);
            EXPECT_EQ(reported.wins.size(), winsBefore);
        }
        stage.touchUp(1, stoneAt());
    }
}

TEST_F(Level10, LiftingTheFingerWhileTheCarIsOverTheStoneCrashesIt) {
    stage.touchDown(0, stoneAt());
    runFor(1.1f);
    tapCar(1);
    // Until the car stands where the stone would be...
    ASSERT_TRUE(stage.runUntil([&] { return carAt().x >= stoneAt().x - 60; }, 10));
    stage.touchUp(0, stoneAt());
    stage.step();
    EXPECT_TRUE(stoneShown());
    EXPECT_TRUE(lostWithin(12));
    EXPECT_EQ(played("collide_stone.mp3"), 1);
    EXPECT_TRUE(reported.wins.empty());
    EXPECT_EQ(reported.overs, std::vector<int>{10});
}

TEST_F(Level10, ACancelledCoverBringsTheStoneBack) {
    stage.touchDown(0, stoneAt());
    runFor(1.1f);
    stage.touchCancel(0, stoneAt());
    stage.step();
    EXPECT_TRUE(stoneShown());
    tapCar(1);
    EXPECT_TRUE(lostWithin(12));
}

}  // namespace
