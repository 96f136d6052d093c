// Level 25: a tap drives the car and another stops it; the car shoves the stone 30 on
// at every bump, and must stand clear while the angry cloud throws lightning.
#include <gtest/gtest.h>

#include <cmath>

#include "GameFixture.hpp"
#include "levels/GameSceneHitTenTimes.hpp"
#include "levels/framework/LevelControler.hpp"
#include "menus/ModalLayer4GameOver.hpp"
#include "menus/ModalLayer4GameWin.hpp"
#include "stage/scene/Director.hpp"

namespace {

using Level = GameSceneHitTenTimes;
using stage::Vec2;
constexpr float kFrame = stage::testkit::TestStage::kFrame;

class Level25 : public GameFixture {
  protected:
    void SetUp() override { level = startLevel(25); }

    [[nodiscard]] stage::Sprite* car() const { return level->getCar(); }
    [[nodiscard]] stage::Node* lightning() const { return level->getChildByTag(Level::kLightningTag); }
    [[nodiscard]] bool storming() const { return lightning() && lightning()->isVisible(); }
    [[nodiscard]] float carX() const { return car()->getPositionX() - at(0, 0).x; }
    void tapTheCar() { stage.tap(car()->getPosition() + Vec2(0, 20)); }

    // Drive from the start and stop after 28 frames, about 218 before the cloud's middle:
    // more than 125 before it (the cloud sways 25, the lightning reaches 100), less than
    // 170 (the storm starts): the storm comes and goes without touching the car.
    void parkBeforeTheStormAndWaitItOut() {
        tapTheCar();
        runFor(27 * kFrame);
        tapTheCar();
        ASSERT_TRUE(stage.runUntil([&] { return storming(); }, 6)) << "the storm comes to the parked car";
        ASSERT_TRUE(stage.runUntil([&] { return lightning() == nullptr; }, 3)) << "and is over";
    }
    // The cloud held still at `cloudDx`, so that distances are exact.
    void holdTheCloudAt(float cloudDx) {
        level->getRainCloud()->stopAllActions();
        level->getRainCloud()->setPosition(at(cloudDx, 128));
    }

    GameScene* level = nullptr;
};

TEST_F(Level25, TwelveShovesPushTheStonePastTheSignpostAndTheCarWins) {
    parkBeforeTheStormAndWaitItOut();
    int drives = 0;
    while (!level->getIsGameOver() && drives < 20) {
        tapTheCar();
        ++drives;
        stage.runUntil([&] { return level->getIsGameOver() || car()->numberOfRunningActions() == 0; }, 5);
    }
    EXPECT_EQ(reported.wins, std::vector<int>{25});
    EXPECT_EQ(played("collide_stone.mp3"), 12) << "twelve shoves with our car and stone";
    EXPECT_EQ(drives, 13);
    EXPECT_NEAR(level->getStone()->getPositionX(), at(69 + 12 * Level::kBump, 0).x, 0.01f);
    stage.step();
    EXPECT_NE(shown<ModalLayer4GameWin>(), nullptr);
}

TEST_F(Level25, DrivingOnIntoTheStormGetsTheCarStruck) {
    tapTheCar();
    ASSERT_TRUE(stage.runUntil([&] { return storming(); }, 3));
    EXPECT_FALSE(stage.audio().isEffectPlaying("car_run.mp3")) << "the engine falls silent";
    EXPECT_GT(car()->numberOfRunningActions(), 0u) << "but the car rolls on";
    EXPECT_EQ(played("thunder.mp3"), 1);
    stage.step();
    EXPECT_FALSE(drewFrame("cloudRain.png")) << "the cloud is angry";
    ASSERT_TRUE(stage.runUntil([&] { return car()->getTag() == Level::kCarStruck; }, 1));
    tapTheCar();
    EXPECT_EQ(played("car_run.mp3"), 1) << "a struck car ignores taps";
    ASSERT_TRUE(stage.runUntil([&] { return shown<ModalLayer4GameOver>() != nullptr; }, 3));
    EXPECT_TRUE(reported.wins.empty());
    EXPECT_EQ(reported.overs, std::vector<int>{25});
}

TEST_F(Level25, AfterItsOneStormTheCloudLetsTheCarPassBeneath) {
    parkBeforeTheStormAndWaitItOut();
    stage.step();
    EXPECT_TRUE(drewFrame("cloudRain.png")) << "the cloud has calmed down";
    const float cloudX = level->getRainCloud()->getPositionX() - at(0, 0).x;
    for (int drive = 0; drive < 10 && carX() < cloudX + Level::kStrikeDistance; ++drive) {
        tapTheCar();
        stage.runUntil([&] { return car()->numberOfRunningActions() == 0; }, 5);
    }
    EXPECT_GT(carX(), cloudX + Level::kStrikeDistance) << "right under the cloud and past it";
    EXPECT_EQ(played("thunder.mp3"), 1) << "one storm only";
    EXPECT_EQ(car()->getTag(), Level::kCarDrivable);
    EXPECT_FALSE(level->getIsGameOver());
}

// The storm starts strictly within 170 of the cloud's x; while it lasts the lightning
// strikes strictly within 100. The car stands still, the cloud is held at -67.
TEST_F(Level25, TheStormAndTheStrikeStartStrictlyWithinTheirDistances) {
    struct Case {
        float carX;  // screen x; the cloud stands at 603
        bool storm, struck;
    };
    const Case cases[] = {
        {433, false, false},                             // 170 before the cloud
        {std::nextafter(433.0f, 1000.0f), true, false},  // just within 170
        {503, true, false},                              // 100 before it
        {std::nextafter(503.0f, 1000.0f), true, true},   // just within 100
        {773, false, false},                             // 170 past it
        {702, true, true},                               // 99 past it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "car at " << c.carX);
        stage.run(LevelControler::shareControler()->getSceneByTag(25));
        level = runningLevel();
        holdTheCloudAt(-67);
        car()->setPositionX(c.carX);
        const int thunder = played("thunder.mp3");
        stage.step();
        stage.step();
        EXPECT_EQ(played("thunder.mp3") > thunder, c.storm);
        EXPECT_EQ(car()->getTag() == Level::kCarStruck, c.struck);
    }
}

// The other way past the cloud: drive on and stop once the lightning shows. With the
// cloud still, the car has 70 units (19 frames at 3.6 a frame) from 170 to 100.
TEST_F(Level25, AStopSoonAfterTheStormStartsKeepsTheCarSafe) {
    struct Case {
        int framesToReact;
        bool struck;
    };
    const Case cases[] = {{0, false}, {12, false}, {18, false}, {21, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "stopped " << c.framesToReact << " frames after the storm started");
        stage.run(LevelControler::shareControler()->getSceneByTag(25));
        level = runningLevel();
        holdTheCloudAt(-67);
        tapTheCar();
        ASSERT_TRUE(stage.runUntil([&] { return storming(); }, 3));
        for (int i = 0; i < c.framesToReact; ++i) stage.step();
        if (car()->getTag() == Level::kCarDrivable) tapTheCar();
        stage.runUntil([&] { return lightning() == nullptr; }, 3);
        EXPECT_EQ(car()->getTag() == Level::kCarStruck, c.struck);
    }
}

// A stone lifted more than 100 above the car's y (89 above its home) that the car
// meets comes down on it; lower, the car just bumps it.
TEST_F(Level25, ALiftedStoneTheCarMeetsSmashesItOnlyWhenItIsMoreThan100AboveTheCar) {
    struct Case {
        float lift;
        bool smashed;
    };
    const Case cases[] = {{0, false}, {89, false}, {89.5f, true}, {100, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "stone lifted " << c.lift);
        stage.run(LevelControler::shareControler()->getSceneByTag(25));
        level = runningLevel();
        holdTheCloudAt(500);  // far off the car's path
        const Vec2 stone = level->getStone()->getPosition();
        stage.touchDown(0, stone);
        stage.step();
        stage.touchMove(0, stone + Vec2(0, c.lift));
        // The car set down just short of the stone: it meets it a few frames into its drive.
        car()->setPositionX(at(-100, 0).x);
        stage.touchDown(1, car()->getPosition() + Vec2(0, 20));
        stage.touchUp(1, car()->getPosition() + Vec2(0, 20));
        const int bumps = played("collide_stone.mp3");
        ASSERT_TRUE(stage.runUntil([&] { return played("collide_stone.mp3") > bumps; }, 0.35f));
        EXPECT_EQ(car()->getActionByTag(Level::kBounceAction) != nullptr, !c.smashed);
        stage.touchUp(0, stone);
        runFor(1);
        EXPECT_EQ(shown<ModalLayer4GameOver>() != nullptr, c.smashed);
    }
}

// Once the stone has come down on the car the level is lost, whatever the player does
// during the smash: a tap on the car (or a key) used to stop its pending end, and the
// car then drove to the signpost and nothing ever happened.
TEST_F(Level25, ATapOrAKeyDuringTheSmashStillEndsInTheFailureDialog) {
    for (const bool tap : {true, false}) {
        SCOPED_TRACE(tap ? "tap on the car" : "back key twice");
        stage.run(LevelControler::shareControler()->getSceneByTag(25));
        level = runningLevel();
        holdTheCloudAt(500);
        const Vec2 stone = level->getStone()->getPosition();
        stage.touchDown(0, stone);
        stage.step();
        stage.touchMove(0, stone + Vec2(0, 100));
        car()->setPositionX(at(-100, 0).x);
        const int drives = played("car_run.mp3");
        tapTheCar();
        const int bumps = played("collide_stone.mp3");
        ASSERT_TRUE(stage.runUntil([&] { return played("collide_stone.mp3") > bumps; }, 0.35f));
        stage.step();
        if (tap) {
            tapTheCar();
            stage.step();
            tapTheCar();
        } else {
            stage.press(stage::testkit::Key::Back);
            stage.step();
            stage.press(stage::testkit::Key::Back);
        }
        stage.touchUp(0, stone);
        EXPECT_TRUE(stage.runUntil([&] { return shown<ModalLayer4GameOver>() != nullptr; }, 2));
        EXPECT_EQ(played("car_run.mp3"), drives + 1) << "the smashed car drives no more";
    }
    EXPECT_EQ(reported.overs, (std::vector<int>{25, 25}));
}

// The cloud's calm face means the storm is spent: it stays angry until the last strike.
TEST_F(Level25, TheCloudCalmsDownOnlyWhenTheLastStrikeIsOver) {
    tapTheCar();
    runFor(27 * kFrame);
    tapTheCar();
    ASSERT_TRUE(stage.runUntil([&] { return storming(); }, 6));
    runFor(2.0f);
    ASSERT_NE(lightning(), nullptr) << "still striking 2 s into the storm";
    EXPECT_FALSE(drewFrame("cloudRain.png")) << "and still angry";
    ASSERT_TRUE(stage.runUntil([&] { return lightning() == nullptr; }, 1.5f));
    stage.step();
    EXPECT_TRUE(drewFrame("cloudRain.png")) << "calm once the strikes are over";
}

TEST_F(Level25, ATapStopsTheCarAndTheNextDrivesItOnToTheSignpostsXIn32Seconds) {
    holdTheCloudAt(500);
    tapTheCar();
    runFor(0.5f);
    tapTheCar();
    const float stopped = carX();
    runFor(0.5f);
    EXPECT_FLOAT_EQ(carX(), stopped);
    EXPECT_FALSE(stage.audio().isEffectPlaying("car_run.mp3"));
    // A drive from nearer the goal is slower: always 3.2 s to the signpost's x.
    tapTheCar();
    runFor(0.4f);
    EXPECT_NEAR(carX(), stopped + (381 - stopped) * 0.4f / Level::kDriveSeconds, 2);
}

TEST_F(Level25, ATapWhileTheCarBouncesStopsItWhereItIs) {
    holdTheCloudAt(500);
    car()->setPositionX(at(-100, 0).x);
    tapTheCar();
    ASSERT_TRUE(stage.runUntil([&] { return car()->getActionByTag(Level::kBounceAction) != nullptr; }, 1));
    runFor(0.2f);
    tapTheCar();
    const float stopped = carX();
    runFor(1);
    EXPECT_FLOAT_EQ(carX(), stopped);
    EXPECT_EQ(car()->numberOfRunningActions(), 0u);
}

TEST_F(Level25, ALiftedStoneDropsWithinFourTenthsOfASecond) {
    const Vec2 home = level->getStone()->getPosition();
    stage.touchDown(0, home);
    stage.step();
    stage.touchMove(0, home + Vec2(0, 60));
    runFor(0.4f - 2 * kFrame);
    EXPECT_EQ(level->getStone()->numberOfRunningActions(), 0u);
    runFor(3 * kFrame);
    EXPECT_GT(level->getStone()->numberOfRunningActions(), 0u);
    runFor(0.9f);
    EXPECT_FLOAT_EQ(level->getStone()->getPositionY(), home.y);
}

}  // namespace
