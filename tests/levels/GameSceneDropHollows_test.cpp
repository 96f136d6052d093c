// Level 18: the rain cloud dragged over the stone weeps, and its rain wears the stone
// away; then the car drives through. Played with fingers on the real scene.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "GameFixture.hpp"
#include "levels/GameSceneDropHollows.hpp"
#include "menus/ModalLayer4GameOver.hpp"
#include "menus/ModalLayer4GameWin.hpp"

namespace {

using Level = GameSceneDropHollows;

class Level18 : public GameFixture {
  protected:
    void SetUp() override { level = startLevel(Level::kTag); }

    [[nodiscard]] stage::Sprite* cloud() const { return level->getRainCloud(); }
    [[nodiscard]] stage::Sprite* stone() const { return level->getStone(); }
    [[nodiscard]] float leftEnd() const { return at(-Level::kCloudReach, 0).x; }
    [[nodiscard]] bool shows(const char* picture) { return stage.renderer().hasTexture(picture); }

    // A finger takes the cloud and lets go of it with its x exactly at `x`: it pushes the
    // cloud against its left end first, where the drift cannot have moved it, then
    // straight to `x`, with no frame in between for the drift.
    void dropCloudAt(float x, int finger = 0) {
        const stage::Vec2 grip = cloud()->getPosition();
        stage.touchDown(finger, grip);
        stage.step();
        const stage::Vec2 far{grip.x - 800, grip.y};
        stage.touchMove(finger, far);
        ASSERT_EQ(cloud()->getPositionX(), leftEnd());
        const stage::Vec2 there{far.x + (x - leftEnd()), grip.y};
        stage.touchMove(finger, there);
        ASSERT_EQ(cloud()->getPositionX(), x) << "the case's place, to the float";
        stage.touchUp(finger, there);
    }
    void tapCar(int finger = 1) {
        stage.touchDown(finger, level->getCar()->getPosition());
        stage.step();
        stage.touchUp(finger, level->getCar()->getPosition());
    }
    [[nodiscard]] bool carDriving() const { return level->getCar()->numberOfRunningActions() > 0; }

    GameScene* level = nullptr;
};

TEST_F(Level18, TheCloudDraggedOverTheStoneRainsItAwayAndTheCarDrivesThrough) {
    const float stoneX = stone()->getPositionX();
    // A drag the way a player makes it: the cloud follows the finger (and its drift).
    const stage::Vec2 grip = cloud()->getPosition();
    stage.drag(grip, grip + stage::Vec2{stoneX - grip.x, 0}, 0.5f, false);
    EXPECT_NEAR(cloud()->getPositionX(), stoneX, 6.0f);
    EXPECT_FALSE(shows("cloudWeep.png"));
    // Let go with the cloud's middle over the stone (the drift may have pushed it a little).
    stage.touchMove(
        0, grip + stage::Vec2{stoneX - grip.x, 0} + stage::Vec2{stoneX - cloud()->getPositionX(), 0});
    stage.touchUp(0, {stoneX, grip.y});
    stage.step();
    EXPECT_TRUE(shows("cloudWeep.png"));
    EXPECT_TRUE(shows("rain1.png") || shows("rain2.png"));
    EXPECT_EQ(played("canker.mp3"), 1);

    std::vector<std::string> worn;
    for (int frame = 0; frame < 90 && stone()->isVisible(); ++frame) {
        for (const char* picture :
             {"stoneErode1.png", "stoneErode2.png", "stoneErode3.png", "stoneErode4.png"})
            if (shows(picture) && (worn.empty() || worn.back() != picture)) worn.push_back(picture);
        stage.step();
    }
    EXPECT_EQ(worn, (std::vector<std::string>{"stoneErode1.png", "stoneErode2.png", "stoneErode3.png",
                                              "stoneErode4.png"}));
    EXPECT_FALSE(stone()->isVisible());
    EXPECT_FALSE(shows("stoneErode4.png")) << "gone from the road";
    runFor(1);
    EXPECT_FALSE(shows("cloudWeep.png")) << "the cloud is calm again";
    EXPECT_FALSE(shows("rain1.png") || shows("rain2.png")) << "the rain is over";

    tapCar();
    ASSERT_TRUE(stage.runUntil([&] { return level->getPGameWin() != nullptr; }, 12));
    EXPECT_EQ(reported.wins, std::vector<int>{Level::kTag});
    EXPECT_EQ(played("collide_stone.mp3"), 0);
    stage.step();
    EXPECT_NE(shown<ModalLayer4GameWin>(), nullptr);
    EXPECT_EQ(missingArt(), std::vector<std::string>{}) << "every picture on the way was there";
}

TEST_F(Level18, TheCarDrivenIntoTheStoneCrashes) {
    tapCar();
    ASSERT_TRUE(stage.runUntil([&] { return !reported.overs.empty(); }, 12));
    EXPECT_EQ(reported.overs, std::vector<int>{Level::kTag});
    EXPECT_EQ(played("collide_stone.mp3"), 1);
    stage.step();
    EXPECT_NE(shown<ModalLayer4GameOver>(), nullptr);
}

// Where the cloud is let go: within 20 of the stone's x it rains, from 20 on it stays
// where it was dropped, dry, and can be dragged again.
struct Drop {
    const char* name;
    float fromStone;  // cloud x - stone x at the release
    bool nudged;      // one float step towards the stone
    bool rains;
};

class Level18Drop : public Level18, public ::testing::WithParamInterface<Drop> {};

TEST_P(Level18Drop, OnlyACloudLetGoOverTheStoneRains) {
    const Drop& c = GetParam();
    const float stoneX = stone()->getPositionX();
    const float x = c.nudged ? std::nextafter(stoneX + c.fromStone, stoneX) : stoneX + c.fromStone;
    dropCloudAt(x);
    stage.step();
    EXPECT_EQ(shows("cloudWeep.png"), c.rains);
    EXPECT_EQ(played("canker.mp3"), c.rains ? 1 : 0);
    runFor(1.5f);
    EXPECT_EQ(stone()->isVisible(), !c.rains);

    // Dry, it can be dragged again; once it has rained, never.
    const float before = cloud()->getPositionX();
    stage.drag(cloud()->getPosition(), cloud()->getPosition() + stage::Vec2{-150, 0}, 0.3f);
    EXPECT_EQ(cloud()->getPositionX() < before - 100, !c.rains);
}

INSTANTIATE_TEST_SUITE_P(
    Level18, Level18Drop,
    ::testing::Values(Drop{"RightOver", 0, false, true}, Drop{"JustUnder20Right", 20, true, true},
                      Drop{"Exactly20Right", 20, false, false}, Drop{"JustUnder20Left", -20, true, true},
                      Drop{"Exactly20Left", -20, false, false}, Drop{"WellOff", -86, false, false}),
    [](const auto& row) { return std::string(row.param.name); });

TEST_F(Level18, TheCloudStaysWithin400OfTheMiddle) {
    const stage::Vec2 grip = cloud()->getPosition();
    stage.touchDown(0, grip);
    stage.step();
    stage.touchMove(0, grip + stage::Vec2{-900, 0});
    EXPECT_EQ(cloud()->getPositionX(), at(-400, 0).x);
    stage.touchMove(0, grip + stage::Vec2{900, 0});
    EXPECT_EQ(cloud()->getPositionX(), at(400, 0).x);
    EXPECT_EQ(cloud()->getPositionY(), grip.y) << "only sideways";
    stage.touchUp(0, grip + stage::Vec2{900, 0});
}

TEST_F(Level18, TheCloudCannotBeTakenWhileTheCarDrives) {
    tapCar();
    runFor(0.2f);
    ASSERT_TRUE(carDriving());
    const float before = cloud()->getPositionX();
    stage.drag(cloud()->getPosition(), cloud()->getPosition() + stage::Vec2{200, 0}, 0.3f);
    EXPECT_LT(std::fabs(cloud()->getPositionX() - before), 10.0f) << "only its drift moved it";
}

TEST_F(Level18, TheCarWaitsWhileTheCloudWeeps) {
    dropCloudAt(stone()->getPositionX());
    runFor(Level::kWeepSeconds - 0.2f);
    ASSERT_TRUE(shows("cloudWeep.png"));
    tapCar();
    runFor(0.1f);
    EXPECT_FALSE(carDriving()) << "a tap while it weeps does nothing";
    runFor(0.3f);
    EXPECT_FALSE(shows("cloudWeep.png"));
    tapCar();
    runFor(0.1f);
    EXPECT_TRUE(carDriving());
    EXPECT_TRUE(stage.runUntil([&] { return level->getPGameWin() != nullptr; }, 12));
}

TEST_F(Level18, TheStoneLiftedForAMomentFallsBackOnThePassingCar) {
    tapCar();
    // Take hold of the stone as the car comes near and keep pulling it up.
    ASSERT_TRUE(
        stage.runUntil([&] { return stone()->getPositionX() - level->getCar()->getPositionX() < 260; }, 10));
    const stage::Vec2 home = stone()->getPosition();
    stage.touchDown(0, home);
    for (int frame = 1; frame <= 90 && reported.overs.empty(); ++frame) {
        stage.step();
        stage.touchMove(0, home + stage::Vec2{0, 4.0f * static_cast<float>(frame)});
    }
    ASSERT_TRUE(stage.runUntil([&] { return !reported.overs.empty(); }, 5));
    EXPECT_TRUE(reported.wins.empty());
    EXPECT_EQ(played("collide_stone.mp3"), 1);
}

}  // namespace
