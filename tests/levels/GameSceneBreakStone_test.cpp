// Level 7: the stone cracks each time it falls from high up; the tenth high fall
// smashes it and the car drives through. Played with a finger on the real scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameFixture.hpp"
#include "levels/GameSceneBreakStone.hpp"
#include "menus/ModalLayer4GameOver.hpp"
#include "menus/ModalLayer4GameWin.hpp"

namespace {

using Level = GameSceneBreakStone;

class Level7 : public GameFixture {
  protected:
    void SetUp() override { level = startLevel(Level::kTag); }

    [[nodiscard]] stage::Sprite* stone() const { return level->getStone(); }
    [[nodiscard]] float restY() const { return at(69, -112).y; }
    [[nodiscard]] bool falling() const { return stone()->numberOfRunningActions() > 0; }
    [[nodiscard]] bool shows(const char* picture) { return stage.renderer().hasTexture(picture); }

    // A finger takes the stone at its centre, pulls it to `y` and lets go there.
    void liftTo(float y) {
        const stage::Vec2 from = stone()->getPosition();
        stage.touchDown(0, from);
        stage.step();
        stage.touchMove(0, {from.x, y});
        stage.step();
        ASSERT_EQ(stone()->getPositionY(), y) << "the finger put the stone where the case wants it";
        stage.touchUp(0, {from.x, y});
    }
    // Lifted high and let go, then landed.
    void highFall() {
        liftTo(Level::kHighFallY + 40);
        runFor(Level::kStoneDropSeconds + 0.1f);
    }

    GameScene* level = nullptr;
};

TEST_F(Level7, TenHighFallsCrackTheStoneDeeperEachTimeThenSmashItAndTheCarDrivesThrough) {
    // What the stone looks like after each high fall.
    const std::vector<std::string> cracks = {"stoneCrack1.png", "stoneCrack1.png", "stoneCrack2.png",
                                             "stoneCrack2.png", "stoneCrack2.png", "stoneCrack2.png",
                                             "stoneCrack3.png", "stoneCrack3.png", "stoneCrack3.png"};
    EXPECT_FALSE(shows("stoneCrack1.png")) << "whole at the start";
    for (std::size_t fall = 0; fall < cracks.size(); ++fall) {
        highFall();
        EXPECT_TRUE(shows(cracks[fall].c_str())) << "after high fall " << fall + 1;
        EXPECT_FLOAT_EQ(stone()->getPositionY(), restY());
    }
    EXPECT_EQ(played("stone_fall.mp3"), 9);
    EXPECT_EQ(played("boom.mp3"), 0);

    liftTo(Level::kHighFallY + 40);
    runFor(Level::kStoneDropSeconds);
    std::vector<std::string> bursting;
    for (int frame = 0; frame < 60; ++frame) {
        stage.step();
        for (const char* picture : {"stoneShatter1.png", "stoneShatter2.png", "stoneShatter3.png"})
            if (shows(picture) && (bursting.empty() || bursting.back() != picture))
                bursting.push_back(picture);
    }
    EXPECT_EQ(bursting,
              (std::vector<std::string>{"stoneShatter1.png", "stoneShatter2.png", "stoneShatter3.png"}));
    EXPECT_EQ(played("boom.mp3"), 1);
    EXPECT_EQ(played("stone_fall.mp3"), 9) << "the smash booms instead";
    EXPECT_EQ(stone()->getOpacity(), 0) << "faded away";

    // The smashed stone can no longer be picked up.
    const stage::Vec2 home = stone()->getPosition();
    stage.drag(home, home + stage::Vec2{0, 200}, 0.3f);
    EXPECT_FLOAT_EQ(stone()->getPositionY(), restY());

    stage.tap(level->getCar()->getPosition());
    ASSERT_TRUE(stage.runUntil([&] { return level->getPGameWin() != nullptr; }, 12));
    EXPECT_EQ(reported.wins, std::vector<int>{Level::kTag});
    EXPECT_TRUE(reported.overs.empty());
    EXPECT_EQ(played("collide_stone.mp3"), 0);
    stage.step();
    EXPECT_NE(shown<ModalLayer4GameWin>(), nullptr);
    EXPECT_EQ(missingArt(), std::vector<std::string>{}) << "every picture on the way was there";
}

TEST_F(Level7, NineHighFallsLeaveTheStoneStandingAndTheCarCrashesIntoIt) {
    for (int fall = 0; fall < 9; ++fall) highFall();
    EXPECT_TRUE(shows("stoneCrack3.png"));
    stage.tap(level->getCar()->getPosition());
    ASSERT_TRUE(stage.runUntil([&] { return !reported.overs.empty(); }, 12));
    EXPECT_EQ(reported.overs, std::vector<int>{Level::kTag});
    EXPECT_TRUE(reported.wins.empty());
    EXPECT_EQ(played("collide_stone.mp3"), 1);
    EXPECT_TRUE(stage.logged("车头损坏")) << "the car ran into it head on";
    stage.step();
    EXPECT_NE(shown<ModalLayer4GameOver>(), nullptr);
}

// Where the finger lets go decides the fall: from 360 up it cracks the stone, below it
// the stone only thuds home, and a stone never lifted makes no sound.
struct Release {
    const char* name;
    float y;  // the stone's centre when the finger lets go
    bool cracks;
    int thuds;
};

class Level7Release : public Level7, public ::testing::WithParamInterface<Release> {};

TEST_P(Level7Release, TheHeightAtTheReleaseDecides) {
    const Release& c = GetParam();
    liftTo(c.y);
    runFor(Level::kStoneDropSeconds + 0.1f);
    EXPECT_FLOAT_EQ(stone()->getPositionY(), restY());
    EXPECT_EQ(shows("stoneCrack1.png"), c.cracks);
    EXPECT_EQ(played("stone_fall.mp3"), c.thuds);
}

INSTANTIATE_TEST_SUITE_P(Level7, Level7Release,
                         ::testing::Values(Release{"WellAbove", 420, true, 1},
                                           Release{"ExactlyAt360", 360, true, 1},
                                           Release{"JustBelow360", std::nextafter(360.0f, 0.0f), false, 1},
                                           Release{"JustOffTheRoad", 209, false, 1},
                                           Release{"NeverLifted", 208, false, 0}),
                         [](const auto& row) { return std::string(row.param.name); });

// The car near a lifted stone: it drops the stone when their x differ by less than 100
// and the stone is more than 32 above its rest; the stone is held still by a finger.
// A stone lower than 314 meets an oncoming car's roof before the car is within 100, so
// the height limit shows with the car just past the stone, clear of it.
struct Near {
    const char* name;
    float carAhead;  // car x - stone x
    bool nudged;     // one float step closer to the stone
    float stoneY;
    bool drops;
};

class Level7Near : public Level7, public ::testing::WithParamInterface<Near> {};

TEST_P(Level7Near, AStoneHeldUpDropsOnlyWhenTheCarIsCloseAndTheStoneHigh) {
    const Near& c = GetParam();
    const stage::Vec2 from = stone()->getPosition();
    stage.touchDown(0, from);
    stage.step();
    stage.touchMove(0, {from.x, c.stoneY});
    stage.step();
    ASSERT_EQ(stone()->getPositionY(), c.stoneY);
    // The car stands where the case puts it (a driving car covers 1.5 units a frame).
    const float carX = from.x + c.carAhead;
    level->getCar()->setPositionX(c.nudged ? std::nextafter(carX, from.x) : carX);
    stage.step();
    EXPECT_EQ(falling(), c.drops);
    runFor(Level::kStoneDropSeconds + 0.1f);
    EXPECT_EQ(stone()->getPositionY() == restY(), c.drops);
    EXPECT_EQ(played("stone_fall.mp3"), c.drops ? 1 : 0);
    EXPECT_TRUE(reported.overs.empty()) << "the car stands clear of the stone";
    stage.touchUp(0, {from.x, c.stoneY});
}

INSTANTIATE_TEST_SUITE_P(Level7, Level7Near,
                         ::testing::Values(Near{"CloseBehind", -60, false, 330, true},
                                           Near{"JustUnder100Behind", -100, true, 330, true},
                                           Near{"Exactly100Behind", -100, false, 330, false},
                                           Near{"FarBehind", -300, false, 330, false},
                                           Near{"JustUnder100Ahead", 100, true, 330, true},
                                           Near{"Exactly100Ahead", 100, false, 330, false},
                                           Near{"JustOver32Up", 99, false, std::nextafter(240.0f, 1000.0f),
                                                true},
                                           Near{"Exactly32Up", 99, false, 240, false}),
                         [](const auto& row) { return std::string(row.param.name); });

TEST_F(Level7, AStoneHeldOverTheRoadFallsOnTheApproachingCar) {
    const stage::Vec2 from = stone()->getPosition();
    stage.touchDown(0, from);
    stage.step();
    stage.touchMove(0, {from.x, 340});  // high enough for the car to pass under
    stage.touchDown(1, level->getCar()->getPosition());
    stage.step();
    stage.touchUp(1, level->getCar()->getPosition());
    ASSERT_TRUE(stage.runUntil([&] { return !reported.overs.empty(); }, 12));
    EXPECT_TRUE(stage.logged("车身损坏")) << "it came down on the car";
    EXPECT_TRUE(stage.renderer().hasTexture("carSmash2.png") || stage.renderer().hasTexture("carSmash1.png"));
    EXPECT_TRUE(reported.wins.empty());
}

}  // namespace
