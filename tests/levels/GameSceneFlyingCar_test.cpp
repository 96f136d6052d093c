// Level 12: start the car, then let the phone fly; the car leaps over the stone.
#include <gtest/gtest.h>

#include <cmath>

#include "GameFixture.hpp"
#include "levels/GameSceneFlyingCar.hpp"
#include "menus/ModalLayer4GameOver.hpp"
#include "menus/ModalLayer4GameWin.hpp"

namespace {

constexpr stage::Acceleration kFalling{0, 0, 0, 0};
constexpr stage::Acceleration kResting{0, 0, -1, 0};

class Level12 : public GameFixture {
  protected:
    void SetUp() override { level = startLevel(12); }

    [[nodiscard]] stage::Sprite* car() const { return level->getCar(); }
    [[nodiscard]] bool flying() const { return car()->getTag() == GameSceneFlyingCar::kFlying; }
    void tapCar() { stage.tap(car()->getPosition()); }
    // The car started from x (from the centre), the phone dropped at once.
    void leapFrom(float dx) {
        car()->setPositionX(at(dx, 0).x);
        stage.touchDown(0, car()->getPosition());
        stage.accelerometerSamples(kFalling, 1);
        stage.touchUp(0, car()->getPosition());
    }
    void waitForTheEnd() {
        stage.runUntil([&] { return level->getIsGameOver(); }, 16);
        stage.step();
    }
    GameScene* level = nullptr;
};

TEST_F(Level12, DroppingThePhoneWhileTheCarDrivesMakesItLeapTheStoneOntoTheSignpost) {
    stage.accelerometerSamples(kFalling, 3);  // before the car is started: nothing
    EXPECT_EQ(car()->numberOfRunningActions(), 0u);
    EXPECT_EQ(played("car_fly.mp3"), 0);

    tapCar();
    stage.tilt(0, 0, -1);
    runFor(1.6f);
    EXPECT_FALSE(flying()) << "the phone lies still";
    stage.accelerometerSamples(kFalling, 5);
    EXPECT_TRUE(flying());
    EXPECT_EQ(played("car_fly.mp3"), 1) << "one leap however long it falls";
    runFor(0.3f);
    EXPECT_GT(car()->getPositionY(), at(0, -123).y + 100) << "high over the road";
    const stage::Vec2 stoneBefore = level->getStone()->getPosition();

    waitForTheEnd();
    EXPECT_TRUE(wonWithin(0));
    EXPECT_EQ(reported.wins, std::vector<int>{12});
    EXPECT_EQ(level->getStone()->getPosition(), stoneBefore);
    EXPECT_NE(shown<ModalLayer4GameWin>(), nullptr);
}

TEST_F(Level12, WithoutALeapTheCarCrashesIntoTheStone) {
    tapCar();
    stage.tilt(0.3, 0.5, -0.8);  // tilting is no fall
    waitForTheEnd();
    EXPECT_EQ(reported.overs, std::vector<int>{12});
    EXPECT_EQ(played("car_fly.mp3"), 0);
    EXPECT_NE(shown<ModalLayer4GameOver>(), nullptr);
}

TEST_F(Level12, ThePausedGameIgnoresTheFallAndAfterwardsItStillWorks) {
    tapCar();
    runFor(1.5f);
    stage.press(stage::testkit::Key::Back);
    stage.accelerometerSamples(kFalling, 3);
    EXPECT_FALSE(flying());
    stage.press(stage::testkit::Key::Back);
    stage.accelerometerSamples(kFalling, 1);
    EXPECT_TRUE(flying());
    waitForTheEnd();
    EXPECT_TRUE(wonWithin(0));
}

TEST_F(Level12, ATapOnTheFlyingCarBringsBackTheRoadsCrashTestWhichNoLeapSurvives) {
    leapFrom(-150);
    runFor(0.1f);
    tapCar();
    EXPECT_EQ(car()->getTag(), GameSceneFlyingCar::kDriving);
    waitForTheEnd();
    EXPECT_EQ(reported.overs, std::vector<int>{12});
}

// Weightless means every component strictly within 0.2 g, tested in the sample's own
// double; and where the leap may start: from about car x -222 (earlier, it lands on
// the stone) until the car meets the stone on the road at -96.4; a car put nearer
// than that to the stone would clip it rising (from about -88).
TEST_F(Level12, TheFallAndTheLeapWindowAtTheirThresholds) {
    const double under = std::nextafter(0.2, 0.0);
    struct Fall {
        stage::Acceleration sample;
        bool weightless;
    };
    const Fall falls[] = {
        {{0.2, 0, 0, 0}, false},   {{under, 0, 0, 0}, true},   {{0, -0.2, 0, 0}, false},
        {{0, -under, 0, 0}, true}, {{0, 0, 0.2, 0}, false},    {{-under, under, -under, 0}, true},
        {kResting, false},         {{0.7, 0, -0.7, 0}, false}, {{0, 0, 0, 0}, true},
    };
    for (const Fall& f : falls) {
        SCOPED_TRACE(testing::Message() << f.sample.x << " " << f.sample.y << " " << f.sample.z);
        EXPECT_EQ(GameSceneFlyingCar::isWeightless(f.sample), f.weightless);
        level = startLevel(12);
        tapCar();
        runFor(1.5f);
        stage.accelerometerSamples(f.sample, 1);
        EXPECT_EQ(flying(), f.weightless);
    }

    struct Leap {
        float fromX;
        bool wins;
    };
    const Leap leaps[] = {{-225, false}, {-219, true}, {-150, true}, {-97, true}, {-85, false}};
    for (const Leap& l : leaps) {
        SCOPED_TRACE(l.fromX);
        level = startLevel(12);
        leapFrom(l.fromX);
        waitForTheEnd();
        EXPECT_EQ(wonWithin(0), l.wins);
    }
}

}  // namespace
