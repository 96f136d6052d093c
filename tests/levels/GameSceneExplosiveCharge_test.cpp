// Level 11: the bomb at the bottom edge, dragged onto the stone and let go, blows the
// stone away; let go next to the car, it blows the car apart; anywhere else it is spent.
#include <gtest/gtest.h>

#include <cmath>

#include "GameFixture.hpp"
#include "levels/GameSceneExplosiveCharge.hpp"
#include "menus/ModalLayer4GameOver.hpp"
#include "menus/ModalLayer4GameWin.hpp"
#include "menus/ModalLayer4Menu.hpp"

namespace {

class Level11 : public GameFixture {
  protected:
    void SetUp() override { start(); }

    void start() {
        level = dynamic_cast<GameSceneExplosiveCharge*>(startLevel(GameSceneExplosiveCharge::kTag));
        ASSERT_NE(level, nullptr);
    }
    [[nodiscard]] stage::Sprite* bomb() const { return level->getBomb(); }
    [[nodiscard]] stage::Sprite* car() const { return level->getCar(); }
    [[nodiscard]] stage::Sprite* stone() const { return level->getStone(); }
    // Takes the bomb by its top and moves it, in one move, so that its centre is at `to`.
    void holdBombAt(stage::Vec2 to) {
        const stage::Vec2 grip = bomb()->getPosition() + stage::Vec2(0, 30);
        stage.touchDown(0, grip);
        stage.step();
        stage.touchMove(0, grip + (to - bomb()->getPosition()));
        stage.step();
    }
    void dropBombAt(stage::Vec2 to) {
        holdBombAt(to);
        stage.touchUp(0, stage::Vec2{});
    }

    GameSceneExplosiveCharge* level = nullptr;
};

TEST_F(Level11, TheBombDroppedOnTheStoneClearsTheRoadAndTheCarDrivesThrough) {
    EXPECT_TRUE(stage::testkit::TestStage::isShown(bomb()));
    EXPECT_GT(bomb()->boundingBox().getMaxY(), 40) << "the bomb shows above the bottom edge";
    // Drag it up as a player does, by the fuse, across the screen.
    stage.drag(bomb()->getPosition() + stage::Vec2(0, 20), stone()->getPosition() + stage::Vec2(0, 20), 0.6f);
    EXPECT_EQ(played("boom.mp3"), 1);
    EXPECT_TRUE(stage::testkit::TestStage::isShown(stone())) << "the fuse burns first";
    runFor(0.85f);
    EXPECT_FALSE(stone()->isVisible());
    EXPECT_FALSE(bomb()->isVisible());
    stage.tap(car()->getPosition());
    ASSERT_TRUE(stage.runUntil([&] { return level->getPGameWin() != nullptr; }, 10));
    EXPECT_EQ(reported.wins, std::vector<int>{11});
    EXPECT_EQ(played("collide_stone.mp3"), 0);
}

// Where the bomb goes off, relative to the stone's centre, whether the finger let go
// or the touch was cancelled (a dialog opened over it), and what is left.
struct DropCase {
    const char* name;
    float dx;
    bool justInside;  // the float next to stone x + dx, towards the stone
    bool cancelled;
    bool stoneGone;
};

TEST_F(Level11, TheBombReachesOnlyWhatLiesCloserThan60Or50OnACancelledTouch) {
    const DropCase cases[] = {
        {"on the stone", 0, false, false, true},
        {"60 to the right", 60, false, false, false},
        {"just under 60 to the right", 60, true, false, true},
        {"60 to the left", -60, false, false, false},
        {"cancelled 50 to the right", 50, false, true, false},
        {"cancelled just under 50 to the right", 50, true, true, true},
        {"cancelled 55 to the right", 55, false, true, false},
    };
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        stage::Vec2 to = stone()->getPosition() + stage::Vec2(c.dx, 0);
        if (c.justInside) to.x = std::nextafter(to.x, stone()->getPositionX());
        if (c.cancelled) {
            holdBombAt(to);
            stage.touchCancel(0, to);  // the system takes the finger
        } else {
            dropBombAt(to);
        }
        ASSERT_FLOAT_EQ(bomb()->getPositionX(), to.x);
        runFor(1);
        EXPECT_FALSE(bomb()->isVisible());
        EXPECT_EQ(!stone()->isVisible(), c.stoneGone);
    }
}

// Where a finger comes down, relative to the bomb's centre, and whether it takes the
// bomb: the 80 x 92 picture widened by 8 at each side and by 27.6 at top and bottom.
struct GripCase {
    const char* name;
    float dx, dy;
    bool takes;
};

TEST_F(Level11, TheBombIsTakenWithinItsWidenedGripBox) {
    const GripCase cases[] = {
        {"on the fuse", 20, 40, true},
        {"just under the grip's top", 0, 73.1f, true},
        {"just over the grip's top", 0, 74.1f, false},
        {"just inside the grip's left side", -47.5f, 20, true},
        {"just outside the grip's left side", -48.5f, 20, false},
        {"just inside the grip's right side", 47.5f, 20, true},
        {"just outside the grip's right side", 48.5f, 20, false},
    };
    for (const GripCase& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        const stage::Vec2 home = bomb()->getPosition();
        const stage::Vec2 down = home + stage::Vec2(c.dx, c.dy);
        stage.drag(down, down + stage::Vec2(0, 100), 0.2f);
        EXPECT_EQ(bomb()->getPositionY() > home.y, c.takes);
    }
}

TEST_F(Level11, TheBombLetGoOnTheCarBlowsItApartAndTheLevelIsLost) {
    dropBombAt(car()->getPosition());
    runFor(0.85f);
    EXPECT_FALSE(lostWithin(0)) << "the car is shuffled into tiles first";
    runFor(2);
    EXPECT_TRUE(lostWithin(0));
    EXPECT_EQ(reported.overs, std::vector<int>{11});
    EXPECT_TRUE(stone()->isVisible());
}

TEST_F(Level11, ACancelledBombOnTheCarEndsTheLevelWithoutTheShuffle) {
    holdBombAt(car()->getPosition());
    stage.touchCancel(0, car()->getPosition());
    runFor(0.9f);
    EXPECT_TRUE(lostWithin(0));
}

// The pause dialog taking the finger is no drop: the bomb stays where it was held,
// unexploded, and a finger takes it on from there.
TEST_F(Level11, ABombHeldWhenThePauseOpensStaysAndCanBeTakenAgain) {
    const stage::Vec2 away = stone()->getPosition() + stage::Vec2(-200, 0);
    holdBombAt(away);
    stage.press(stage::testkit::Key::Back);
    stage.step();
    ASSERT_NE(shown<ModalLayer4Menu>(), nullptr);
    stage.touchUp(0, away);
    stage.press(stage::testkit::Key::Back);
    runFor(1);
    EXPECT_TRUE(bomb()->isVisible());
    EXPECT_FLOAT_EQ(bomb()->getPositionX(), away.x) << "where it was held";
    EXPECT_EQ(played("boom.mp3"), 0);
    dropBombAt(stone()->getPosition());
    runFor(1);
    EXPECT_FALSE(stone()->isVisible()) << "taken again and let go on the stone, it goes off";
}

TEST_F(Level11, ABombSpentAwayFromTheStoneLeavesOnlyARestart) {
    dropBombAt(stone()->getPosition() + stage::Vec2(-150, 40));
    runFor(1);
    EXPECT_TRUE(stone()->isVisible());
    // The bomb is gone for good: its place at the bottom holds nothing to take.
    const stage::Vec2 home = GameScene::place(GameSceneExplosiveCharge::kBombPlace);
    stage.drag(home + stage::Vec2(0, 20), stone()->getPosition(), 0.3f);
    EXPECT_EQ(played("boom.mp3"), 1);
    stage.tap(car()->getPosition());
    ASSERT_TRUE(stage.runUntil([&] { return lostWithin(0); }, 8));
    // The failure dialog's restart brings a new bomb.
    tapAt(37, 50);
    stage.step();
    start();
    EXPECT_TRUE(stage::testkit::TestStage::isShown(level->getBomb()));
    EXPECT_TRUE(level->getBomb()->getPosition() == home);
}

TEST_F(Level11, TheBombStaysWhileTheCarMovesAndTheCarWaitsWhileTheBombGoesOff) {
    const stage::Vec2 home = bomb()->getPosition();
    stage.tap(car()->getPosition());
    stage.drag(home + stage::Vec2(0, 20), home + stage::Vec2(0, 150), 0.3f);
    EXPECT_EQ(bomb()->getPosition(), home) << "no bomb while the car drives";
    ASSERT_TRUE(stage.runUntil([&] { return lostWithin(0); }, 8));

    start();
    const stage::Vec2 carHome = car()->getPosition();
    dropBombAt(stone()->getPosition());
    runFor(0.4f);
    stage.tap(carHome);
    runFor(0.5f);
    EXPECT_EQ(car()->getPosition(), carHome) << "the car does not start during the blast";
    stage.tap(carHome);
    ASSERT_TRUE(stage.runUntil([&] { return level->getPGameWin() != nullptr; }, 10));
}

TEST_F(Level11, ATapElsewhereWhileTheBombIsHeldDoesNotMakeTheHandLetGo) {
    const stage::Vec2 grip = bomb()->getPosition() + stage::Vec2(0, 20);
    stage.touchDown(0, grip);
    stage.step();
    stage.touchDown(1, at(-400, 200));  // the empty sky
    stage.step();
    stage.touchUp(1, at(-400, 200));
    stage.touchMove(0, stone()->getPosition() + stage::Vec2(0, 20));
    stage.step();
    EXPECT_FLOAT_EQ(bomb()->getPositionY(), stone()->getPositionY());
    stage.touchUp(0, stone()->getPosition() + stage::Vec2(0, 20));
    runFor(1);
    EXPECT_FALSE(stone()->isVisible());
}

TEST_F(Level11, DraggingTheBombAcrossTheStoneDoesNotMoveIt) {
    const stage::Vec2 stoneHome = stone()->getPosition();
    const stage::Vec2 grip = bomb()->getPosition() + stage::Vec2(0, 20);
    stage.touchDown(0, grip);
    stage.step();
    for (int i = 1; i <= 30; ++i) {
        stage.touchMove(0, grip + stage::Vec2(-10.f * static_cast<float>(i), 7.f * static_cast<float>(i)));
        stage.step();
        EXPECT_EQ(stone()->getPosition(), stoneHome);
    }
    stage.touchUp(0, grip + stage::Vec2(-300, 210));
    runFor(1);
    EXPECT_TRUE(stone()->isVisible());
}

}  // namespace
