// Level 2: the car shoves the stone out of its way; one tap wins, nothing loses.
#include <gtest/gtest.h>

#include <cmath>

#include "GameFixture.hpp"
#include "app/Utils.hpp"
#include "menus/ModalLayer4GameOver.hpp"
#include "menus/ModalLayer4GameWin.hpp"

namespace {

// Plays level 2 with taps and time steps: a tap sets the car driving, its contact with the stone
// starts the roll, and the win comes with the stone still ahead. SetUp stores a fresh scene in
// level, and the helpers read the car and the stone through that pointer, so a test that starts
// the level again must store the new scene before it uses them.
class Level2 : public GameFixture {
  protected:
    void SetUp() override { level = startLevel(2); }

    // Takes any running action on the stone as the roll, so it turns false again once the stone
    // comes to rest.
    [[nodiscard]] bool rolling() const { return level->getStone()->numberOfRunningActions() > 0; }
    // The actions go first, or a drive still running would carry the car off x. Callers step the
    // stage afterwards, before they look for a shove.
    void stopCarAt(float x) {
        level->getCar()->stopAllActions();
        level->getCar()->setPositionX(x);
    }

    GameScene* level = nullptr;
};

TEST_F(Level2, OneTapOnTheCarShovesTheStoneAwayAndWins) {
    EXPECT_EQ(reported.scenes.back(), "GameScenePushStoneAway");
    stage.tap(level->getCar()->getPosition());
    ASSERT_TRUE(stage.runUntil([&] { return rolling(); }, 5));
    // The front of the car has reached the stone's trimmed box, not merely its picture.
    const float carFront = level->getCar()->boundingBox().getMaxX();
    // The trimmed edge lies 10.16 inside the picture (8 % of 127). The upper bound leaves about
    // 2.3 units for how far the car gets in the frame that crosses it.
    EXPECT_GT(carFront, level->getStone()->boundingBox().getMinX() + 10);
    EXPECT_LT(carFront, level->getStone()->boundingBox().getMinX() + 12.5f);
    EXPECT_EQ(played("collide_stone.mp3"), 1);
    EXPECT_EQ(played("stone_roll.mp3"), 1);

    ASSERT_TRUE(stage.runUntil([&] { return level->getPGameWin() != nullptr; }, 6));
    EXPECT_LT(level->getCar()->getPositionX(), level->getStone()->getPositionX()) << "the stone stays ahead";
    EXPECT_EQ(reported.wins, std::vector<int>{2});
    EXPECT_TRUE(reported.overs.empty());
    stage.step();
    EXPECT_NE(shown<ModalLayer4GameWin>(), nullptr);

    runFor(5);
    EXPECT_FALSE(rolling());
    EXPECT_NEAR(level->getStone()->getPositionX(), at(69 + 600, 0).x, 0.01f)
        << "rolled 600 from where it lay";
    EXPECT_EQ(shown<ModalLayer4GameOver>(), nullptr);
}

TEST_F(Level2, TapsWhileTheCarDrivesAndTapsElsewhereChangeNothing) {
    tapAt(0, 200);
    tapNode(level->getStone());
    runFor(1);
    EXPECT_EQ(level->getCar()->numberOfRunningActions(), 0u);
    EXPECT_FALSE(rolling());

    stage.tap(level->getCar()->getPosition());
    runFor(0.5f);
    // The position is read again because the car has been driving for half a second. If this tap
    // restarted the drive, car_run.mp3 would count 2.
    stage.tap(level->getCar()->getPosition());
    ASSERT_TRUE(stage.runUntil([&] { return level->getPGameWin() != nullptr; }, 10));
    EXPECT_EQ(played("car_run.mp3"), 1);
    EXPECT_EQ(played("stone_roll.mp3"), 1);
}

// Where the car stands when the stone is shoved: its front (x + 110) must reach the
// stone's box shrunk by 8 % (left edge 69 - 63.5 + 10.16 = 15.66), i.e. car x -94.34.
TEST_F(Level2, TheShoveWaitsForTheCarsFrontToReachTheTrimmedStone) {
    // Taken from the sprites' own boxes because two cases below differ by a single float; the
    // rounded -94.34 could not tell them apart.
    const float edge = Utils::shrinkRect(level->getStone()->boundingBox(), 0.08f, 0.08f).getMinX() -
                       level->getCar()->getContentSize().width / 2;
    EXPECT_NEAR(edge, at(-94.34f, 0).x, 0.01f);
    struct Case {
        const char* what;
        float x;
        bool shoved;
    };
    const Case cases[] = {
        {"pictures already overlap", at(-100, 0).x, false},
        {"a float short of the trimmed box", std::nextafter(edge, 0.0f), false},
        {"touching the trimmed box", edge, true},
        {"just inside", at(-94, 0).x, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A shove leaves the stone rolling, so each case needs a scene of its own.
        level = startLevel(2);
        stopCarAt(c.x);
        stage.step();
        EXPECT_EQ(rolling(), c.shoved);
    }
}

}  // namespace
