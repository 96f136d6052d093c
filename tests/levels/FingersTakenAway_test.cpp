// A finger the game takes away (here the pause dialog opening over the level) makes no
// gesture in any level: what it held is let go, and nothing it would have done on a
// lift happens. One case a level whose lift does something.
#include <gtest/gtest.h>

#include "GameFixture.hpp"

namespace {

using stage::Vec2;

class FingersTakenAway : public GameFixture {
  protected:
    // The pause dialog opens over the held fingers and closes; then the fingers lift.
    void pauseAndLift(std::initializer_list<std::pair<int, Vec2>> fingers) {
        stage.press(stage::testkit::Key::Back);
        stage.step();
        stage.press(stage::testkit::Key::Back);
        stage.step();
        for (const auto& [id, at] : fingers) stage.touchUp(id, at);
        runFor(2);
    }
};

TEST_F(FingersTakenAway, Level4PlantsNoBomb) {
    GameScene* level = startLevel(4);
    const Vec2 stone = level->getStone()->getPosition();
    stage.touchDown(0, stone);
    stage.step();
    pauseAndLift({{0, stone}});
    EXPECT_TRUE(level->getStone()->isVisible());
    EXPECT_EQ(played("boom.mp3"), 0);
    stage.tap(stone);  // a real tap still does
    runFor(2);
    EXPECT_FALSE(level->getStone()->isVisible());
}

TEST_F(FingersTakenAway, Level14SqueezedStoneSpringsBackToFullSize) {
    GameScene* level = startLevel(14);
    const Vec2 mid = level->getStone()->getPosition() + Vec2(0, 65);
    Vec2 a = mid - Vec2(150, 0);
    Vec2 b = mid + Vec2(150, 0);
    stage.touchDown(0, a);
    stage.touchDown(1, b);
    stage.step();
    for (int i = 0; i < 13; ++i) {
        a.x += 5;
        b.x -= 5;
        stage.touchMove(0, a);
        stage.touchMove(1, b);
        stage.step();
    }
    ASSERT_LT(level->getStone()->getScale(), 0.6f) << "squeezed below the snap";
    pauseAndLift({{0, a}, {1, b}});
    EXPECT_FLOAT_EQ(level->getStone()->getScale(), 1);
}

TEST_F(FingersTakenAway, Level22CarIsNotDriven) {
    GameScene* level = startLevel(22);
    const Vec2 car = level->getCar()->getPosition() + Vec2(0, 40);
    stage.touchDown(0, car);
    stage.step();
    pauseAndLift({{0, car}});
    EXPECT_EQ(level->getCar()->numberOfRunningActions(), 0u);
    EXPECT_EQ(played("car_run.mp3"), 0);
}

}  // namespace
