// Level 6: a tap drives the car into the stone; swiping it backwards sends it round
// the world, out on the left and in on the right, to the signpost from behind.
#include <gtest/gtest.h>

#include <cmath>

#include "GameFixture.hpp"
#include "levels/GameSceneHoldBack.hpp"
#include "menus/ModalLayer4GameOver.hpp"
#include "menus/ModalLayer4GameWin.hpp"
#include "menus/ModalLayer4Menu.hpp"

namespace {

class Level6 : public GameFixture {
  protected:
    void SetUp() override {
        config().setScore(150);
        level = startLevel(GameSceneHoldBack::kTag);
        ASSERT_NE(dynamic_cast<GameSceneHoldBack*>(level), nullptr);
    }

    [[nodiscard]] stage::Sprite* car() const { return level->getCar(); }
    [[nodiscard]] bool driving() const { return car()->numberOfRunningActions() > 0; }
    // Finger down on the car, to `end`, up.
    void swipeTo(stage::Vec2 end) { stage.drag(car()->getPosition(), end, 0.2f); }
    void swipeBack() { swipeTo(car()->getPosition() - stage::Vec2(200, 0)); }
    void runUntilStill() {
        ASSERT_TRUE(stage.runUntil([&] { return !driving() || wonWithin(0); }, 5));
    }

    GameScene* level = nullptr;
};

TEST_F(Level6, ATapOnTheCarDrivesItIntoTheStoneAndLoses) {
    stage.tap(car()->getPosition());
    ASSERT_TRUE(stage.runUntil([&] { return shown<ModalLayer4GameOver>() != nullptr; }, 8));
    EXPECT_EQ(reported.overs, std::vector<int>{6});
    EXPECT_TRUE(reported.wins.empty());
    EXPECT_EQ(played("collide_stone.mp3"), 1);
    EXPECT_TRUE(stage.logged("车头损坏"));
}

TEST_F(Level6, TwoSwipesBackTakeTheCarRoundTheWorldToTheSignpost) {
    const float signpostX = level->getSignpost()->getPositionX();
    const stage::Vec2 stoneHome = level->getStone()->getPosition();

    swipeBack();
    EXPECT_TRUE(car()->isFlipX()) << "the car turns round";
    EXPECT_EQ(played("car_run.mp3"), 1);
    runUntilStill();
    // One swipe goes 600: out on the left and back in beyond the right edge, but it
    // stops short of the signpost, wholly on the screen, where it can be swiped again.
    EXPECT_FALSE(wonWithin(0));
    const float afterOne = car()->getPositionX();
    EXPECT_NEAR(afterOne - signpostX, 143, 4);
    EXPECT_LE(afterOne + car()->getContentSize().width / 2, stage.winSize().width);
    EXPECT_TRUE(car()->isFlipX());

    swipeBack();
    ASSERT_TRUE(stage.runUntil([&] { return wonWithin(0); }, 4));
    EXPECT_LE(std::fabs(car()->getPositionX() - signpostX), GameSceneHoldBack::kWinDistance);
    EXPECT_GT(car()->getPositionX(), signpostX) << "it comes from behind";
    EXPECT_EQ(level->getStone()->getPosition(), stoneHome);
    stage.step();
    EXPECT_NE(shown<ModalLayer4GameWin>(), nullptr);
    EXPECT_EQ(reported.wins, std::vector<int>{6});
    EXPECT_TRUE(reported.overs.empty());
}

// Where the swipe ends, relative to the car's centre, and whether it turns the car round.
struct SwipeCase {
    const char* name;
    float dx, dy;
    bool reverses;
};

TEST_F(Level6, OnlyASwipeEndingWellLeftOfTheCarAndLevelWithItReversesIt) {
    const stage::Vec2 home = car()->getPosition();
    const float pastLeft = std::nextafter(home.x - 60, -1000.f) - home.x;
    const float justLevel = std::nextafter(home.y + 80, home.y) - home.y;
    const SwipeCase cases[] = {
        {"60 left", -60, 0, false},
        {"just over 60 left", pastLeft, 0, true},
        {"far left, 80 above", -200, 80, false},
        {"far left, just under 80 above", -200, justLevel, true},
        {"far left, 80 below", -200, -80, false},
        {"to the right", 200, 0, false},
    };
    for (const SwipeCase& c : cases) {
        SCOPED_TRACE(c.name);
        level = startLevel(GameSceneHoldBack::kTag);
        swipeTo(home + stage::Vec2(c.dx, c.dy));
        EXPECT_EQ(driving(), c.reverses);
        EXPECT_EQ(car()->isFlipX(), c.reverses);
        runFor(0.5f);
        EXPECT_EQ(car()->getPositionX() < home.x, c.reverses);
    }
}

// Where a tap comes down, relative to the car's centre, and whether it takes hold of
// the car (and so drives it on): the 220 x 118 car less its rear 68 and bottom 21.
struct GripCase {
    const char* name;
    float dx, dy;
    bool drives;
};

TEST_F(Level6, OnlyATapOnTheCarsGripBoxDrivesIt) {
    const GripCase cases[] = {
        {"the middle", 0, 0, true},
        {"just inside the rear cut", -41.5f, 0, true},
        {"just in the rear cut", -42.5f, 0, false},
        {"just above the wheels' cut", 0, -37.5f, true},
        {"just in the wheels' cut", 0, -38.5f, false},
        {"just inside the front", 109.5f, 0, true},
    };
    for (const GripCase& c : cases) {
        SCOPED_TRACE(c.name);
        level = startLevel(GameSceneHoldBack::kTag);
        stage.tap(car()->getPosition() + stage::Vec2(c.dx, c.dy));
        EXPECT_EQ(driving(), c.drives);
    }
}

// The car placed with its x at an offset from the signpost's, standing still.
struct PlaceCase {
    const char* name;
    float x;  // absolute, in design units
    bool wins;
    float xAfter;  // where the car is one frame later when it does not win
};

TEST_F(Level6, TheCarArrivesWithin80OfTheSignpostFromEitherSideAndWrapsOnlyPast50OutsideAnEdge) {
    const float sign = level->getSignpost()->getPositionX();
    const float width = stage.winSize().width;
    const PlaceCase cases[] = {
        {"80 behind the signpost", sign + 80, true, 0},
        {"just over 80 behind", std::nextafter(sign + 80, 2000.f), false, std::nextafter(sign + 80, 2000.f)},
        {"80 before the signpost", sign - 80, true, 0},
        {"just over 80 before", std::nextafter(sign - 80, 0.f), false, std::nextafter(sign - 80, 0.f)},
        {"50 out on the left", -50, false, -50},
        {"just past 50 out on the left", std::nextafter(-50.f, -100.f), false, width + 50},
        {"50 out on the right", width + 50, false, width + 50},
        {"just past 50 out on the right", std::nextafter(width + 50, 2000.f), false, -50},
    };
    for (const PlaceCase& c : cases) {
        SCOPED_TRACE(c.name);
        level = startLevel(GameSceneHoldBack::kTag);
        car()->setPositionX(c.x);
        stage.step();
        EXPECT_EQ(wonWithin(0), c.wins);
        if (!c.wins) {
            EXPECT_FLOAT_EQ(car()->getPositionX(), c.xAfter);
        }
    }
}

TEST_F(Level6, AFingerOnAMovingCarNeitherStopsNorTurnsIt) {
    stage.tap(car()->getPosition());
    runFor(0.3f);
    swipeBack();
    EXPECT_FALSE(car()->isFlipX());
    ASSERT_TRUE(stage.runUntil([&] { return shown<ModalLayer4GameOver>() != nullptr; }, 8));
}

TEST_F(Level6, ACarDrivenForwardsFromBeyondTheSignpostComesBackOnTheLeftAndMeetsTheStone) {
    swipeBack();
    runUntilStill();
    ASSERT_FALSE(wonWithin(0));
    stage.tap(car()->getPosition());
    ASSERT_TRUE(driving());
    // Off the right edge, in again on the left, and into the stone: the level ends.
    ASSERT_TRUE(stage.runUntil([&] { return shown<ModalLayer4GameOver>() != nullptr; }, 16));
    EXPECT_LT(car()->getPositionX(), level->getStone()->getPositionX());
    EXPECT_TRUE(reported.wins.empty());
}

TEST_F(Level6, AFingerOnTheCarWhenThePauseOpensMakesNoGesture) {
    const stage::Vec2 home = car()->getPosition();
    stage.touchDown(0, home);
    stage.step();
    stage.press(stage::testkit::Key::Back);
    stage.step();
    ASSERT_NE(shown<ModalLayer4Menu>(), nullptr);
    stage.touchUp(0, home);
    stage.press(stage::testkit::Key::Back);
    runFor(1);
    EXPECT_EQ(car()->getPosition(), home);
    EXPECT_EQ(played("car_run.mp3"), 0);
}

TEST_F(Level6, TheStoneLiftsForAMomentAndDropsBack) {
    const stage::Vec2 home = level->getStone()->getPosition();
    stage.drag(home, home + stage::Vec2(0, 90), 0.2f, false);
    EXPECT_GT(level->getStone()->getPositionY(), home.y + 60);
    runFor(0.7f + GameScene::kStoneDropSeconds);
    EXPECT_FLOAT_EQ(level->getStone()->getPositionY(), home.y);
    EXPECT_EQ(played("stone_fall.mp3"), 1);
    stage.touchUp(0, home);
}

}  // namespace
