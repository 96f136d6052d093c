// Level 14: two fingers pinch the stone small enough for the car to drive over it.
#include <gtest/gtest.h>

#include "GameFixture.hpp"
#include "levels/GameSceneHitStonesOut.hpp"
#include "menus/ModalLayer4GameOver.hpp"
#include "menus/ModalLayer4GameWin.hpp"

namespace {

using stage::Vec2;

class Level14 : public GameFixture {
  protected:
    void SetUp() override { level = startLevel(14); }

    [[nodiscard]] stage::Sprite* stone() const { return level->getStone(); }
    [[nodiscard]] float scale() const { return stone()->getScale(); }
    [[nodiscard]] float standY() const { return at(0, -173).y; }
    [[nodiscard]] Vec2 carAt() const { return level->getCar()->getPosition(); }
    // Two fingers level with the stone's middle, `apart` units apart around it.
    void twoFingers(float apart) {
        const Vec2 mid = stone()->getPosition() + Vec2(0, 65);
        left = mid - Vec2(apart / 2, 0);
        right = mid + Vec2(apart / 2, 0);
        stage.touchDown(0, left);
        stage.touchDown(1, right);
        stage.step();
    }
    // Finger 1 alone slides towards finger 0 by `by` (away for a negative `by`); finger 0
    // holds still, its delta zero in the move.
    void closeBy(float by) {
        right.x -= by;
        stage.touchMove(1, right);
        stage.step();
    }
    void liftOneFinger() {
        stage.touchUp(1, right);
        runFor(0.4f);
    }
    void tapCar() {
        stage.touchDown(2, carAt());
        stage.step();
        stage.touchUp(2, carAt());
    }

    GameScene* level = nullptr;
    Vec2 left, right;
};

TEST_F(Level14, PinchedSmallTheStoneSnapsToATinyPebbleAndTheCarDrivesOverIt) {
    EXPECT_EQ(reported.scenes.back(), "GameSceneHitStonesOut");
    const Vec2 mid = stone()->getPosition() + Vec2(0, 65);
    stage.pinch(mid - Vec2(150, 0), mid + Vec2(150, 0), mid - Vec2(20, 0), mid + Vec2(20, 0), 0.5f);
    runFor(0.4f);
    EXPECT_FLOAT_EQ(scale(), 0.16f);
    EXPECT_FLOAT_EQ(stone()->getPositionY(), standY()) << "it shrank towards the road";
    tapCar();
    ASSERT_TRUE(wonWithin(12));
    EXPECT_EQ(played("collide_stone.mp3"), 0);
    stage.step();
    EXPECT_NE(shown<ModalLayer4GameWin>(), nullptr);
    EXPECT_EQ(reported.wins, std::vector<int>{14});
}

TEST_F(Level14, WhereTheLetGoPinchSnapsAndWhetherTheCarGetsThrough) {
    // The fingers close in steps of 50 (0.2 of scale each, under the 0.4 jump limit);
    // two steps leave exactly 0.6, which springs back.
    struct Case {
        std::vector<float> steps;
        float pinched, snapped;
        bool carPasses;
    };
    const Case cases[] = {
        {{50, 50}, 0.6f, 1, false}, {{50, 50, 1}, 0.596f, 0.16f, true}, {{50, 50, 25}, 0.5f, 0.16f, true},
        {{50, 25}, 0.7f, 1, false}, {{50, -60}, 1, 1, false},  // spread again: never above full size
    };
    for (const Case& c : cases) {
        level = startLevel(14);
        twoFingers(300);
        for (const float step : c.steps) closeBy(step);
        EXPECT_FLOAT_EQ(scale(), c.pinched) << c.pinched;
        liftOneFinger();
        EXPECT_FLOAT_EQ(scale(), c.snapped) << c.pinched;
        stage.touchUp(0, left);
        const std::size_t winsBefore = reported.wins.size();
        tapCar();
        if (c.carPasses)
            EXPECT_TRUE(wonWithin(12)) << c.pinched;
        else
            EXPECT_TRUE(lostWithin(12)) << c.pinched;
        EXPECT_EQ(reported.wins.size(), winsBefore + (c.carPasses ? 1 : 0)) << c.pinched;
    }
}

TEST_F(Level14, APinchStepOfFourTenthsOrMoreIsIgnoredAndTheScaleStaysWithinBounds) {
    struct Case {
        float start, step;
        float after;
    };
    const Case cases[] = {
        {1, 99, 1 - 99 * 0.004f},  // just under the jump limit
        {1, 101, 1},               // a jump: ignored
        {1, -40, 1},               // no bigger than full size
    };
    for (const Case& c : cases) {
        level = startLevel(14);
        twoFingers(300);
        closeBy(c.step);
        EXPECT_FLOAT_EQ(scale(), c.after) << c.step;
        stage.touchUp(0, left);
        stage.touchUp(1, right);
    }
    // Down to the bottom: 0.16 at the least.
    level = startLevel(14);
    twoFingers(400);
    for (int i = 0; i < 6; ++i) closeBy(50);
    EXPECT_FLOAT_EQ(scale(), 0.16f);
}

TEST_F(Level14, WhileBothFingersAreDownAStoneOfHalfItsSizeStillStopsTheCar) {
    twoFingers(300);
    closeBy(50);
    closeBy(50);
    closeBy(25);
    ASSERT_FLOAT_EQ(scale(), 0.5f);
    tapCar();
    EXPECT_TRUE(lostWithin(12));
    EXPECT_EQ(played("collide_stone.mp3"), 1);
}

TEST_F(Level14, OneFingerLiftsTheStoneOnlyForAMomentAndLetsGoWhenItSlidesOff) {
    const Vec2 on = stone()->getPosition() + Vec2(0, 60);
    stage.touchDown(0, on);
    stage.step();
    stage.touchMove(0, on + Vec2(0, 40));
    stage.step();
    EXPECT_FLOAT_EQ(stone()->getPositionY(), standY() + 40);
    runFor(0.45f);
    EXPECT_EQ(stone()->numberOfRunningActions(), 0u);
    runFor(0.05f);
    EXPECT_GT(stone()->numberOfRunningActions(), 0u) << "dropping half a second after the finger went down";
    runFor(0.85f);
    EXPECT_FLOAT_EQ(stone()->getPositionY(), standY());
    EXPECT_EQ(played("stone_fall.mp3"), 1);
    stage.touchUp(0, on);

    // A finger that slides off the stone lets go of it; a later move does nothing.
    stage.touchDown(0, on);
    stage.step();
    stage.touchMove(0, on + Vec2(200, 0));
    stage.step();
    stage.touchMove(0, on + Vec2(0, 80));
    stage.step();
    EXPECT_FLOAT_EQ(stone()->getPositionY(), standY());
    stage.touchUp(0, on);
}

TEST_F(Level14, AFullSizeStoneStopsTheCarAndIsKnockedAway) {
    tapCar();
    ASSERT_TRUE(lostWithin(12));
    EXPECT_GT(stone()->getPositionX(), at(69, 0).x);
    EXPECT_NE(stone()->getRotation(), 0);
    EXPECT_EQ(reported.overs, std::vector<int>{14});
}

TEST_F(Level14, AThirdFingerIsNotPartOfThePinch) {
    twoFingers(300);
    const Vec2 third = stone()->getPosition() + Vec2(0, 200);
    stage.touchDown(2, third);
    stage.step();
    stage.touchMove(2, third + Vec2(0, -90));
    stage.step();
    EXPECT_FLOAT_EQ(scale(), 1);
    stage.touchUp(2, third);
    stage.step();
    EXPECT_EQ(stone()->numberOfRunningActions(), 0u) << "lifting it snaps nothing";
}

// A second finger's pinch, let go while the first finger holds the stone up, snaps it
// back to full size; the falls that came due during the snap must not be lost, or the
// car drives under a full-size stone hanging over the road.
TEST_F(Level14, AStoneLiftedThenSnappedBackByASecondFingerStillFalls) {
    const Vec2 grip = stone()->getPosition() + Vec2(0, 65);
    stage.touchDown(0, grip);
    stage.step();
    for (int i = 1; i <= 10; ++i) {
        stage.touchMove(0, grip + Vec2(0, 15.0f * float(i)));
        stage.step();
    }
    ASSERT_GT(stone()->getPositionY(), standY() + 100) << "one finger lifts it";
    stage.touchDown(1, grip + Vec2(120, 0));
    stage.step();
    stage.touchUp(1, grip + Vec2(120, 0));
    stage.step();
    stage.touchUp(0, grip + Vec2(0, 150));
    runFor(2);
    EXPECT_FLOAT_EQ(scale(), 1);
    EXPECT_FLOAT_EQ(stone()->getPositionY(), standY()) << "back on the road";
    tapCar();
    EXPECT_TRUE(lostWithin(12));
    EXPECT_TRUE(reported.wins.empty());
}

}  // namespace
