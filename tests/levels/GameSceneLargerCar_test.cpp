// Level 22: two fingers spread the car; past 1.35 times its size it grows to twice its
// size by itself and shoves the stone away on its way to the signpost.
#include <gtest/gtest.h>

#include <cmath>

#include "GameFixture.hpp"
#include "levels/GameSceneLargerCar.hpp"
#include "levels/framework/LevelControler.hpp"
#include "menus/ModalLayer4GameOver.hpp"
#include "menus/ModalLayer4GameWin.hpp"
#include "stage/input/TouchDispatcher.hpp"
#include "stage/scene/Director.hpp"

namespace {

using Level = GameSceneLargerCar;
using stage::Vec2;

class Level22 : public GameFixture {
  protected:
    void SetUp() override { level = startLevel(22); }

    static stage::TouchDispatcher& fingers() { return stage::Director::shared().touchDispatcher(); }
    [[nodiscard]] float carScale() const { return level->getCar()->getScale(); }
    [[nodiscard]] bool carBusy() const { return level->getCar()->numberOfRunningActions() > 0; }
    // Two fingers 100 apart on the car, level with its middle.
    [[nodiscard]] Vec2 rearFinger() const { return at(-366, -123); }
    [[nodiscard]] Vec2 frontFinger() const { return at(-266, -123); }

    // Fingers 0 and 1 down on the car, then moved out by these amounts (negative:
    // inwards) in ten events that carry both, and left down.
    void spread(float rearOut, float frontOut) {
        fingers().began({{0, rearFinger()}, {1, frontFinger()}});
        for (int i = 1; i <= 10; ++i) {
            stage.step();
            const float f = static_cast<float>(i) / 10;
            fingers().moved(
                {{0, rearFinger() - Vec2(rearOut * f, 0)}, {1, frontFinger() + Vec2(frontOut * f, 0)}});
        }
    }
    void liftBoth(float rearOut, float frontOut) {
        fingers().ended({{0, rearFinger() - Vec2(rearOut, 0)}, {1, frontFinger() + Vec2(frontOut, 0)}});
    }

    GameScene* level = nullptr;
};

TEST_F(Level22, TheSpreadCarGrowsToTwiceItsSizeAndShovesTheStoneAway) {
    spread(40, 40);
    liftBoth(40, 40);
    runFor(0.7f);
    EXPECT_FLOAT_EQ(carScale(), 2);
    EXPECT_FLOAT_EQ(level->getCar()->boundingBox().getMinY(), at(0, -182).y) << "it grows upwards";
    EXPECT_FALSE(carBusy()) << "the spread does not start it";

    stage.tap(level->getCar()->getPosition() + Vec2(0, 100));
    ASSERT_TRUE(stage.runUntil([&] { return level->getIsGameOver(); }, 12));
    EXPECT_EQ(reported.wins, std::vector<int>{22});
    EXPECT_TRUE(reported.overs.empty());
    EXPECT_GE(played("stone_roll.mp3"), 1);
    EXPECT_EQ(played("collide_stone.mp3"), 0);
    EXPECT_GT(level->getStone()->getPositionX(), at(300, 0).x) << "shoved far along the road";
    stage.step();
    EXPECT_NE(shown<ModalLayer4GameWin>(), nullptr);
}

TEST_F(Level22, ACarOfNormalSizeCrashesAndKnocksTheStone) {
    stage.tap(level->getCar()->getPosition() + Vec2(0, 50));
    ASSERT_TRUE(stage.runUntil([&] { return shown<ModalLayer4GameOver>() != nullptr; }, 8));
    EXPECT_TRUE(stage.logged("车头损坏"));
    EXPECT_GT(level->getStone()->getPositionX(), at(69, 0).x) << "the front hit knocks it on (70 below it)";
    EXPECT_GE(played("collide_stone.mp3"), 1);
    EXPECT_TRUE(reported.wins.empty());
}

// Fingers 100 apart: spreading them by more than 70 passes scale 1.35.
TEST_F(Level22, HowFarTheFingersSpreadDecidesWhetherTheCarGrows) {
    struct Case {
        const char* what;
        float rearOut, frontOut;
        float scaleHeld;   // while both fingers are still down
        float scaleAfter;  // a second after they lifted
        bool drives;       // lifting the fingers started the car
    };
    const Case cases[] = {
        {"spread by 60 and let go", 30, 30, 1.3f, 1, false},
        // Lifted from the grown car, the fingers start it.
        {"spread by 80", 40, 40, 2, 2, true},
        {"only the front finger moves, 80 out", 0, 80, 2, 2, true},
        {"closed by 40", -20, -20, 1, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        stage.run(LevelControler::shareControler()->getSceneByTag(22));
        level = runningLevel();
        spread(c.rearOut, c.frontOut);
        runFor(0.7f);
        EXPECT_NEAR(carScale(), c.scaleHeld, 1e-4f);
        liftBoth(c.rearOut, c.frontOut);
        runFor(0.25f);
        EXPECT_EQ(carBusy(), c.drives || c.scaleHeld != c.scaleAfter) << "driving or shrinking";
        runFor(0.75f);
        EXPECT_NEAR(carScale(), c.scaleAfter, 1e-4f);
        EXPECT_EQ(carBusy(), c.drives);
    }
}

// The step past 1.35 at the framework's float: 70 units from scale 1 lands exactly on
// 1.35f, which does not grow; the first spread that does is two floats past 70.
TEST(Level22Spread, TheCarGrowsBySelfOnlyPast135AtFloatPrecision) {
    struct Case {
        float scale, previous, current;
        float expected;
        bool grows;
    };
    const Case cases[] = {
        {1, 100, 170, 1.35f, false},
        // One float past 70 still rounds to 1.35f; two floats past it do not.
        {1, 100, std::nextafter(170.0f, 1000.0f), 1.35f, false},
        {1, 100, std::nextafter(std::nextafter(170.0f, 1000.0f), 1000.0f), std::nextafter(1.35f, 2.0f), true},
        {1, 100, 169, 1.345f, false},
        {1, 100, 40, 1, false},
        {1.2f, 100, 60, 1, false},
        {1.3f, 0, 500, 2, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.scale << " from " << c.previous << " to " << c.current);
        const float next = Level::spreadScale(c.scale, c.previous, c.current);
        EXPECT_EQ(next, c.expected);
        EXPECT_EQ(Level::growsBySelf(next), c.grows);
    }
}

TEST_F(Level22, ATapWhileTheCarGrowsDoesNotStartIt) {
    spread(40, 40);
    liftBoth(40, 40);
    runFor(0.2f);
    stage.tap(level->getCar()->getPosition() + Vec2(0, 40));
    runFor(0.6f);
    EXPECT_FLOAT_EQ(carScale(), 2);
    EXPECT_FALSE(carBusy());
    EXPECT_EQ(played("car_run.mp3"), 0);
}

// A car caught mid-growth (1.7) can meet the stone's 8 % box before the crash
// rectangles meet: it must not stop there with no end, but crash a frame later.
TEST_F(Level22, ACarThatOnlyGrazesTheStoneDrivesOnUntilItReallyHitsIt) {
    stage::Sprite* car = level->getCar();
    car->setScale(1.7f);
    // Its front at 16 right of the centre: past the stone's 8 % box (15.66) but short of
    // where its 2 % rectangle meets the stone's 4 % one (16.70).
    car->setPositionX(at(16 - 110 * 1.7f, 0).x);
    stage.step();
    ASSERT_TRUE(level->carIntersects(level->getStone()));
    EXPECT_FALSE(level->getIsGameOver());
    EXPECT_EQ(played("collide_stone.mp3"), 0) << "no sound without a crash";

    stage.tap(car->getPosition() + Vec2(0, 40));
    ASSERT_TRUE(stage.runUntil([&] { return shown<ModalLayer4GameOver>() != nullptr; }, 4));
    EXPECT_GE(played("collide_stone.mp3"), 1);
    EXPECT_LT(car->getPositionX(), at(16 - 110 * 1.7f + 5, 0).x) << "it crashed within a few frames";
}

TEST_F(Level22, AFingerOnTheStoneLiftsItForUpToEightTenthsOfASecond) {
    const Vec2 home = level->getStone()->getPosition();
    fingers().began({{0, home}});
    stage.step();
    fingers().moved({{0, home + Vec2(0, 70)}});
    runFor(0.75f);
    EXPECT_FLOAT_EQ(level->getStone()->getPositionY(), home.y + 70);
    runFor(0.1f);
    EXPECT_GT(level->getStone()->numberOfRunningActions(), 0u);
    runFor(0.9f);
    EXPECT_FLOAT_EQ(level->getStone()->getPositionY(), home.y);
    EXPECT_EQ(played("stone_fall.mp3"), 1);
}

}  // namespace
