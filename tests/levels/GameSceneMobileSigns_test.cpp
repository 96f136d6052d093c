// Level 19: the signpost, the goal, is dragged onto the car and let go there; that
// counts as arriving. Played with fingers on the real scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameFixture.hpp"
#include "levels/GameSceneMobileSigns.hpp"
#include "menus/ModalLayer4GameOver.hpp"
#include "menus/ModalLayer4GameWin.hpp"

namespace {

using Level = GameSceneMobileSigns;

class Level19 : public GameFixture {
  protected:
    void SetUp() override { level = startLevel(Level::kTag); }

    [[nodiscard]] stage::Sprite* signpost() const { return level->getSignpost(); }
    [[nodiscard]] float carX() const { return level->getCar()->getPositionX(); }
    [[nodiscard]] float homeX() const { return at(381, 0).x; }
    // Finger 0 takes the signpost by its middle and carries it so that its x is exactly
    // `x` (no frame passes between the last move and the release when `release`): a long
    // move to the nearest whole unit past it, then the last bit, small enough to stay exact.
    void carryTo(float x, bool release = true) {
        const stage::Vec2 grip = signpost()->getPosition();
        stage.touchDown(0, grip);
        stage.step();
        stage.touchMove(0, {std::floor(x) + 1, grip.y});
        stage.touchMove(0, {x, grip.y});
        ASSERT_EQ(signpost()->getPositionX(), x) << "the case's place, to the float";
        if (release) stage.touchUp(0, {x, grip.y});
    }

    GameScene* level = nullptr;
};

TEST_F(Level19, TheSignpostLetGoOnTheStandingCarWinsAndStaysThere) {
    EXPECT_GT(signpost()->getZOrder(), level->getCar()->getZOrder()) << "carried over the car, not under it";
    const stage::Vec2 grip = signpost()->getPosition();
    stage.drag(grip, {carX() + 40, grip.y}, 0.8f);  // as a player drags: a move a frame
    stage.step();
    EXPECT_EQ(reported.wins, std::vector<int>{Level::kTag});
    const float where = signpost()->getPositionX();
    runFor(1);
    EXPECT_EQ(signpost()->getPositionX(), where) << "it does not slide home after the win";
    EXPECT_EQ(played("car_run.mp3"), 0) << "the car never moved";
    EXPECT_NE(shown<ModalLayer4GameWin>(), nullptr);
    EXPECT_EQ(missingArt(), std::vector<std::string>{}) << "every picture on the way was there";
}

TEST_F(Level19, HoldingTheSignpostOverTheCarDoesNotCountUntilTheFingerLetsGo) {
    carryTo(carX() + 30, false);
    runFor(2);
    EXPECT_FALSE(wonWithin(0));
    // A second finger on the car's tail, clear of the signpost, does not count it either.
    const stage::Vec2 tail = level->getCar()->getPosition() + stage::Vec2{-80, 0};
    stage.touchDown(1, tail);
    stage.step();
    stage.touchUp(1, tail);
    stage.step();
    EXPECT_FALSE(wonWithin(0));
    stage.touchUp(0, signpost()->getPosition());
    stage.step();
    EXPECT_TRUE(wonWithin(0));
}

// Where the signpost is let go, in x from the standing car: from the left end of the
// drag (84 left of the car) to 145 right of it, it wins; further right it slides home.
// A release exactly 145 away wins because the slide home that starts with it only
// moves the signpost a frame later than the goal test looks.
// The smallest step of a float at the signpost's x there (499 in a 1340-wide window).
const float kStep = std::nextafter(499.0f, 1000.0f) - 499.0f;

struct Release {
    const char* name;
    float fromCar;  // signpost x - car x
    float nudge;    // added to the signpost's x at the release
    bool wins;
};

class Level19Release : public Level19, public ::testing::WithParamInterface<Release> {};

TEST_P(Level19Release, OnlyASignpostLetGoOnTheCarCounts) {
    const Release& c = GetParam();
    const float x = carX() + c.fromCar;
    carryTo(x + c.nudge);
    stage.step();
    EXPECT_EQ(wonWithin(0), c.wins);
    runFor(GameSceneMobileSigns::kSlideHomeSeconds + 0.1f);
    EXPECT_EQ(signpost()->getPositionX() == homeX(), !c.wins) << "a miss slides home";
    EXPECT_EQ(wonWithin(0), c.wins);
}

INSTANTIATE_TEST_SUITE_P(Level19, Level19Release,
                         ::testing::Values(Release{"OnTheCar", 40, 0, true},
                                           Release{"AtTheLeftEndOfTheDrag", -84, 0, true},
                                           Release{"Exactly145Right", 145, 0, true},
                                           Release{"JustOver145Right", 145, kStep, false},
                                           Release{"146Right", 146, 0, false},
                                           Release{"BeforeTheStone", 250, 0, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Level19, ASignpostLetGoAwayFromTheCarSlidesHomeAndCannotBeCaughtOnTheWay) {
    carryTo(carX() + 300);
    runFor(0.3f);
    const float sliding = signpost()->getPositionX();
    ASSERT_GT(sliding, carX() + 300);
    ASSERT_LT(sliding, homeX());
    // A finger on it while it slides does not take it.
    stage.drag(signpost()->getPosition(), {carX(), signpost()->getPositionY()}, 0.3f);
    runFor(0.4f);
    EXPECT_EQ(signpost()->getPositionX(), homeX());
    EXPECT_FALSE(wonWithin(0));
    // Home again, it can be taken.
    stage.drag(signpost()->getPosition(), signpost()->getPosition() + stage::Vec2{-100, 0}, 0.3f, false);
    EXPECT_FLOAT_EQ(signpost()->getPositionX(), homeX() - 100);
    stage.touchUp(0, signpost()->getPosition());
}

TEST_F(Level19, TheSignpostStaysWithin400OfTheMiddle) {
    const stage::Vec2 grip = signpost()->getPosition();
    stage.touchDown(0, grip);
    stage.step();
    stage.touchMove(0, grip + stage::Vec2{-1200, 0});
    EXPECT_EQ(signpost()->getPositionX(), at(-400, 0).x);
    stage.touchMove(0, grip + stage::Vec2{300, 0});
    EXPECT_EQ(signpost()->getPositionX(), at(400, 0).x);
    EXPECT_EQ(signpost()->getPositionY(), grip.y) << "only sideways";
    stage.touchUp(0, grip + stage::Vec2{300, 0});
}

// Any touch that begins switches the goal off, and only a signpost let go switches it on
// again: a tap that nothing takes leaves it off, even with the car at the signpost.
TEST_F(Level19, AfterATapTheGoalStaysOffUntilTheSignpostIsLetGo) {
    tapAt(-200, 0);  // the sky
    stage.step();
    level->getCar()->setPositionX(signpost()->getPositionX() - 60);  // as if it had got there
    runFor(0.5f);
    EXPECT_FALSE(wonWithin(0));
    stage.drag(signpost()->getPosition(), signpost()->getPosition() + stage::Vec2{-10, 0}, 0.1f);
    stage.step();
    EXPECT_TRUE(wonWithin(0));
}

TEST_F(Level19, TheCarDrivenIntoTheStoneCrashes) {
    stage.tap(level->getCar()->getPosition());
    ASSERT_TRUE(stage.runUntil([&] { return !reported.overs.empty(); }, 12));
    EXPECT_EQ(reported.overs, std::vector<int>{Level::kTag});
    EXPECT_EQ(played("collide_stone.mp3"), 1);
    EXPECT_FALSE(wonWithin(0));
    stage.step();
    EXPECT_NE(shown<ModalLayer4GameOver>(), nullptr);
}

}  // namespace
