// Level 17: one finger on each half of the road pulls them apart; wide enough, the
// stone drops into the crack, the road closes and the car drives over it.
#include <gtest/gtest.h>

#include <cmath>

#include "GameFixture.hpp"
#include "levels/GameSceneSeparateGround.hpp"
#include "levels/framework/LevelControler.hpp"
#include "menus/ModalLayer4GameOver.hpp"
#include "menus/ModalLayer4GameWin.hpp"
#include "stage/input/TouchDispatcher.hpp"
#include "stage/scene/Director.hpp"

namespace {

using Level = GameSceneSeparateGround;

// Fingers 0 and 1 on the left and the right half, well away from the car and the stone.
constexpr float kLeftFingerDx = -150;
constexpr float kRightFingerDx = 300;
constexpr float kFingerDy = -230;

class Level17 : public GameFixture {
  protected:
    void SetUp() override { level = startLevel(17); }

    static stage::TouchDispatcher& fingers() { return stage::Director::shared().touchDispatcher(); }
    [[nodiscard]] float leftX() const { return level->getGroundLeft()->getPositionX() - at(0, 0).x; }
    [[nodiscard]] float rightX() const { return level->getGroundRight()->getPositionX() - at(0, 0).x; }

    // Both fingers down on the halves, then both moved in every event to the given
    // screen x (as offsets), over a quarter of a second; the fingers stay down.
    void pull(float leftFingerTo, float rightFingerTo) {
        fingers().began({{0, at(kLeftFingerDx, kFingerDy)}, {1, at(kRightFingerDx, kFingerDy)}});
        stepFingersTo(leftFingerTo, rightFingerTo, 15);
    }
    void stepFingersTo(float leftFingerTo, float rightFingerTo, int frames) {
        for (int i = 1; i <= frames; ++i) {
            stage.step();
            const float f = static_cast<float>(i) / static_cast<float>(frames);
            fingers().moved({{0, at(kLeftFingerDx + (leftFingerTo - kLeftFingerDx) * f, kFingerDy)},
                             {1, at(kRightFingerDx + (rightFingerTo - kRightFingerDx) * f, kFingerDy)}});
        }
    }
    void liftBoth() { fingers().ended({{0, at(0, 0)}, {1, at(0, 0)}}); }

    void openTheCrackAndWaitForTheRoadToClose() {
        pull(kLeftFingerDx - 60, kRightFingerDx + 60);
        runFor(1.5f);
        liftBoth();
        runFor(0.1f);
    }

    GameScene* level = nullptr;
};

TEST_F(Level17, PullingTheHalvesApartDropsTheStoneAndTheCarDrivesOverTheClosedRoad) {
    pull(kLeftFingerDx - 60, kRightFingerDx + 60);
    EXPECT_FLOAT_EQ(leftX(), Level::kLeftMinDx) << "the left half stops at the end of its range";
    EXPECT_GT(rightX() - leftX(), Level::kDropSpread);
    runFor(0.3f);
    EXPECT_EQ(played("car_fly.mp3"), 1) << "the stone starts down";
    EXPECT_LT(leftX(), Level::kLeftMinDx) << "and the crack opens wide";
    runFor(1.2f);
    EXPECT_FALSE(stage::testkit::TestStage::isShown(level->getStone()));
    EXPECT_FLOAT_EQ(leftX(), -176);
    EXPECT_FLOAT_EQ(rightX(), 255);
    liftBoth();

    stage.tap(level->getCar()->getPosition());
    ASSERT_TRUE(stage.runUntil([&] { return level->getPGameWin() != nullptr; }, 12));
    EXPECT_EQ(reported.wins, std::vector<int>{17});
    EXPECT_TRUE(reported.overs.empty());
    stage.step();
    EXPECT_NE(shown<ModalLayer4GameWin>(), nullptr);
}

TEST_F(Level17, TheCarCrashesIntoTheStoneOnTheRoad) {
    stage.tap(level->getCar()->getPosition());
    ASSERT_TRUE(stage.runUntil([&] { return shown<ModalLayer4GameOver>() != nullptr; }, 8));
    EXPECT_TRUE(stage.logged("车头损坏"));
    EXPECT_EQ(played("collide_stone.mp3"), 1);
    EXPECT_TRUE(reported.wins.empty());
}

// The drop needs the halves' centres more than 510 apart; they stand 431 apart at home
// (screen x 494 and 925) and may be pulled to 454 and 970.
TEST_F(Level17, TheStoneDropsOnlyOnceTheHalvesAreMoreThan510Apart) {
    struct Case {
        float left, right;  // where the halves are pulled to, screen x
        bool drops;
    };
    const Case cases[] = {
        {454, 964, false},                             // 510 exactly
        {454, std::nextafter(964.0f, 2000.0f), true},  // the next float past 510
        {459, 969, false},                             // 510 the other way round
        {464, 970, false},                             // 506
        {454, 970, true},                              // both at the ends: 516
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "left " << c.left << ", right " << c.right);
        stage.run(LevelControler::shareControler()->getSceneByTag(17));
        level = runningLevel();
        // One move event, each finger as far as its half should go.
        const stage::Vec2 leftFinger = at(kLeftFingerDx, kFingerDy);
        const stage::Vec2 rightFinger = at(kRightFingerDx, kFingerDy);
        fingers().began({{0, leftFinger}, {1, rightFinger}});
        stage.step();
        fingers().moved({{0, {leftFinger.x + (c.left - 494), leftFinger.y}},
                         {1, {rightFinger.x + (c.right - 925), rightFinger.y}}});
        EXPECT_EQ(level->getGroundLeft()->getPositionX(), c.left);
        EXPECT_EQ(level->getGroundRight()->getPositionX(), c.right);
        stage.step();
        EXPECT_EQ(level->getStone()->numberOfRunningActions() > 0, c.drops);
        runFor(1.5f);
        EXPECT_EQ(stage::testkit::TestStage::isShown(level->getStone()), !c.drops);
        liftBoth();
    }
}

TEST_F(Level17, LiftingEitherFingerLetsTheHalvesSpringBackAndTheStoneStays) {
    for (int lifted = 0; lifted < 2; ++lifted) {
        SCOPED_TRACE(lifted == 0 ? "left finger lifted" : "right finger lifted");
        pull(kLeftFingerDx - 30, kRightFingerDx + 40);
        EXPECT_FLOAT_EQ(rightX() - leftX(), 501);
        fingers().ended({{lifted, at(0, 0)}});
        runFor(0.5f + stage::testkit::TestStage::kFrame);
        EXPECT_FLOAT_EQ(leftX(), -176);
        EXPECT_FLOAT_EQ(rightX(), 255);
        EXPECT_TRUE(stage::testkit::TestStage::isShown(level->getStone()));
        fingers().ended({{1 - lifted, at(0, 0)}});
        runFor(0.6f);
    }
}

TEST_F(Level17, OneFingerAloneMovesNothingAndAStillFingerKeepsItsHalfStill) {
    stage.drag(at(kLeftFingerDx, kFingerDy), at(kLeftFingerDx - 60, kFingerDy), 0.3f, false);
    EXPECT_FLOAT_EQ(leftX(), -176) << "one half alone cannot be pulled";
    stage.touchUp(0, at(kLeftFingerDx - 60, kFingerDy));
    runFor(0.6f);

    // Both down, only the right finger moves: the left half has a zero delta.
    fingers().began({{0, at(kLeftFingerDx, kFingerDy)}, {1, at(kRightFingerDx, kFingerDy)}});
    for (int i = 1; i <= 10; ++i) {
        stage.step();
        stage.touchMove(1, at(kRightFingerDx + 3.0f * static_cast<float>(i), kFingerDy));
    }
    EXPECT_FLOAT_EQ(leftX(), -176);
    EXPECT_FLOAT_EQ(rightX(), 285);
}

TEST_F(Level17, AnUnrelatedFingerLiftingSendsAHeldHalfHome) {
    fingers().began({{0, at(kLeftFingerDx, kFingerDy)}});
    stage.step();
    fingers().began({{2, at(-500, 150)}});  // a second finger taps the sky
    stage.step();
    fingers().ended({{2, at(-500, 150)}});
    runFor(0.6f);
    fingers().began({{1, at(kRightFingerDx, kFingerDy)}});
    stepFingersTo(kLeftFingerDx - 40, kRightFingerDx + 45, 10);
    EXPECT_FLOAT_EQ(leftX(), -176) << "the left finger no longer holds its half";
    EXPECT_FLOAT_EQ(rightX(), 255);
}

// The closed halves overlap by one unit under the stone; a car hangs over that seam
// only if it is narrower than 164 units (ours is 220).
TEST_F(Level17, TheClosedRoadCarriesEveryCarAtLeast164Wide) {
    openTheCrackAndWaitForTheRoadToClose();
    ASSERT_FALSE(stage::testkit::TestStage::isShown(level->getStone()));
    struct Case {
        float width;
        bool falls;
    };
    const Case cases[] = {{220, false}, {164, false}, {163.9f, true}};
    stage::Sprite* car = level->getCar();
    const stage::Size real = car->getContentSize();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "car width " << c.width);
        // Parked where a car of width 164 would only just touch both edges.
        car->setContentSize({c.width, real.height});
        car->setPosition(at(47, -123));
        stage.step();
        EXPECT_EQ(car->numberOfRunningActions() > 0, c.falls);
        if (c.falls) break;  // a fall is final
    }
    runFor(1);
    EXPECT_EQ(reported.overs, std::vector<int>{17}) << "the narrow car fell in";
}

TEST_F(Level17, AFingerOnTheStoneLiftsItForFourTenthsOfASecond) {
    const stage::Vec2 home = level->getStone()->getPosition();
    stage.touchDown(0, home);
    stage.step();
    stage.touchMove(0, home + stage::Vec2(0, 50));
    EXPECT_FLOAT_EQ(level->getStone()->getPositionY(), home.y + 50);
    runFor(0.4f - 2 * stage::testkit::TestStage::kFrame);
    EXPECT_EQ(level->getStone()->numberOfRunningActions(), 0u);
    runFor(3 * stage::testkit::TestStage::kFrame);
    EXPECT_GT(level->getStone()->numberOfRunningActions(), 0u);
    runFor(0.9f);
    EXPECT_FLOAT_EQ(level->getStone()->getPositionY(), home.y);
    EXPECT_EQ(played("stone_fall.mp3"), 1);
}

}  // namespace
