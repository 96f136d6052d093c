// Level 3: the stone let go above the rain cloud slams into the road and sinks a
// step; four hard drops sink it below the road and the car drives over it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "GameFixture.hpp"
#include "menus/ModalLayer4GameOver.hpp"
#include "menus/ModalLayer4GameWin.hpp"

namespace {

constexpr float kNoCar = std::numeric_limits<float>::quiet_NaN();

class Level3 : public GameFixture {
  protected:
    void SetUp() override { level = startLevel(3); }

    [[nodiscard]] stage::Sprite* stone() const { return level->getStone(); }
    [[nodiscard]] int step() const { return stone()->getTag(); }
    [[nodiscard]] bool dropping() const { return stone()->numberOfRunningActions() > 0; }
    [[nodiscard]] float cloudY() const { return level->getRainCloud()->getPositionY(); }
    [[nodiscard]] bool showsGround(const char* left, const char* right) const {
        return level->getGroundLeft()->getDisplayFrame()->getTexture()->getName() == left &&
               level->getGroundRight()->getDisplayFrame()->getTexture()->getName() == right;
    }
    // Pull the stone well above the rain cloud, let go and wait for it to land.
    void slam() {
        const stage::Vec2 from = stone()->getPosition();
        stage.drag(from, {from.x, cloudY() + 30}, 0.3f);
        runFor(1);
    }
    void driveAndWait() {
        stage.tap(level->getCar()->getPosition());
        stage.runUntil([&] { return level->getIsGameOver(); }, 10);
        stage.step();
    }

    GameScene* level = nullptr;
};

TEST_F(Level3, FourHardDropsSinkTheStoneAndTheCarDrivesOverIt) {
    const float floors[] = {at(0, -121).y, at(0, -148).y, at(0, -174).y, at(0, -218).y};
    for (int i = 0; i < 4; ++i) {
        slam();
        EXPECT_EQ(step(), i + 1);
        EXPECT_FLOAT_EQ(stone()->getPositionY(), floors[i]);
        EXPECT_FLOAT_EQ(stone()->getPositionX(), at(69, 0).x);
    }
    EXPECT_TRUE(showsGround("sunkenLeft4.png", "sunkenRight4.png"));
    EXPECT_EQ(played("stone_fall.mp3"), 4);
    // The sunk stone cannot be taken hold of any more.
    stage.drag(stone()->getPosition(), stone()->getPosition() + stage::Vec2(0, 200), 0.3f);
    EXPECT_FLOAT_EQ(stone()->getPositionY(), floors[3]);

    driveAndWait();
    EXPECT_EQ(reported.wins, std::vector<int>{3});
    EXPECT_NE(shown<ModalLayer4GameWin>(), nullptr);
    EXPECT_TRUE(missingArt().empty());
}

TEST_F(Level3, AfterThreeHardDropsTheCarStillCrashes) {
    for (int i = 0; i < 3; ++i) slam();
    EXPECT_TRUE(showsGround("sunkenLeft3.png", "sunkenRight3.png"));
    driveAndWait();
    EXPECT_EQ(reported.overs, std::vector<int>{3});
    EXPECT_TRUE(reported.wins.empty());
    EXPECT_NE(shown<ModalLayer4GameOver>(), nullptr);
    EXPECT_EQ(played("collide_stone.mp3"), 1);
}

TEST_F(Level3, AStoneHeldUpDropsInFrontOfTheApproachingCar) {
    stage.tap(level->getCar()->getPosition());
    const stage::Vec2 from = stone()->getPosition();
    stage.touchDown(0, from);
    stage.step();
    stage.touchMove(0, from + stage::Vec2(0, 150));
    ASSERT_TRUE(stage.runUntil([&] { return dropping(); }, 5));
    EXPECT_NEAR(stone()->getPositionX() - level->getCar()->getPositionX(), 250, 2);
    EXPECT_EQ(step(), 0) << "a soft drop";
    stage.touchMove(0, from + stage::Vec2(0, 300));  // the finger cannot catch it again mid-drop
    stage.runUntil([&] { return level->getIsGameOver(); }, 10);
    stage.touchUp(0, from);
    stage.step();
    EXPECT_EQ(reported.overs, std::vector<int>{3});
    EXPECT_FLOAT_EQ(stone()->getPositionY(), at(0, -112).y);
}

// A second finger that took hold of the stone while it rested keeps it after the
// other finger's last hard drop: it lifts the sunk stone, which the car never meets.
TEST_F(Level3, ASecondFingerCanStillLiftTheSunkStoneWhichNeverStopsTheCar) {
    for (int i = 0; i < 3; ++i) slam();
    const stage::Vec2 rest = stone()->getPosition();
    stage.touchDown(1, rest);
    stage.touchDown(0, rest);
    stage.step();
    stage.touchMove(0, {rest.x, cloudY() + 20});
    stage.touchUp(0, {rest.x, cloudY() + 20});
    runFor(1);
    ASSERT_EQ(step(), 4);
    stage.touchMove(1, rest + stage::Vec2(0, 40));
    EXPECT_FLOAT_EQ(stone()->getPositionY(), at(0, -218).y + 40);
    stage.tap(level->getCar()->getPosition());
    runFor(4);
    EXPECT_FALSE(dropping()) << "a sunk stone is not dropped in front of the car";
    stage.touchUp(1, rest);
    runFor(1);
    EXPECT_FLOAT_EQ(stone()->getPositionY(), at(0, -218).y);
    stage.runUntil([&] { return level->getIsGameOver(); }, 10);
    EXPECT_EQ(reported.wins, std::vector<int>{3});
}

// The two thresholds: a drop is hard only from strictly above the rain cloud's centre
// (+128, a lift of 240 from rest), and a lifted stone drops when the car is less than
// 250 behind it.
TEST_F(Level3, HardDropsAndDropsInFrontOfTheCarAtTheirThresholds) {
    const float stoneX = at(69, 0).x;
    struct Case {
        const char* what;
        float liftTo;  // above the rain cloud's centre
        bool release;
        float carX;
        bool dropsAtOnce;
        int stepAfter;
    };
    const float cloud = at(0, 128).y;
    const Case cases[] = {
        {"let go at the cloud's height", cloud, true, kNoCar, true, 0},
        {"let go a float above it", std::nextafter(cloud, 1000.0f), true, kNoCar, true, 1},
        {"let go high", cloud + 60, true, kNoCar, true, 1},
        {"let go low", cloud - 100, true, kNoCar, true, 0},
        {"dragged down: stays on its floor", at(0, -200).y, true, kNoCar, false, 0},
        {"held, car 250 behind", cloud - 100, false, stoneX - 250, false, 0},
        {"held, car a float under 250 behind", cloud - 100, false, std::nextafter(stoneX - 250, 1000.0f),
         true, 0},
        {"held high, car close: a soft drop", cloud + 60, false, stoneX - 200, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        level = startLevel(3);
        ASSERT_FLOAT_EQ(cloudY(), cloud);
        if (!std::isnan(c.carX)) level->getCar()->setPositionX(c.carX);
        const stage::Vec2 from = stone()->getPosition();
        stage.touchDown(0, from);
        stage.step();
        stage.touchMove(0, {from.x, c.liftTo});
        if (c.release) stage.touchUp(0, {from.x, c.liftTo});
        stage.step();
        EXPECT_EQ(dropping(), c.dropsAtOnce);
        runFor(1);
        EXPECT_EQ(step(), c.stepAfter);
        if (!c.release) stage.touchUp(0, from);
    }
}

}  // namespace
