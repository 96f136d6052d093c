// Level 9: the "00 k" pulled down off the 200 kg weight leaves 2 g, which the car drives over.
#include <gtest/gtest.h>

#include <cmath>

#include "GameFixture.hpp"
#include "levels/GameSceneWeakenedWeight.hpp"
#include "menus/ModalLayer4GameOver.hpp"
#include "menus/ModalLayer4GameWin.hpp"
#include "stage/scene/Label.hpp"

namespace {

using stage::Vec2;

// Each test starts on a freshly loaded level 9. Finger 0 works the writing and finger 1 taps the
// car, so one test can do both at once.
class Level9 : public GameFixture {
  protected:
    void SetUp() override { startWeight(); }
    // The cast gives null if level 9 is another class. The first test asserts on that; the helpers
    // below dereference the pointer unchecked.
    void startWeight() { level = dynamic_cast<GameSceneWeakenedWeight*>(startLevel(9)); }

    [[nodiscard]] stage::Sprite* stone() const { return level->getStone(); }
    // Height of the untouched weight, and of one that has dropped back. While the writing is held,
    // the tests measure the weight from -175 instead.
    [[nodiscard]] float standY() const { return at(0, -173).y; }
    // The writing's middle on the screen.
    [[nodiscard]] Vec2 writingAt() const { return stone()->convertToWorldSpace({63.5f, 65.5f}); }
    [[nodiscard]] Vec2 carAt() const { return level->getCar()->getPosition(); }
    [[nodiscard]] bool writingOff() const { return level->getLabel_00k() == nullptr; }
    [[nodiscard]] bool sees(const std::string& text) { return stage.renderer().hasText(text); }
    void tapCar() {
        stage.touchDown(1, carAt());
        stage.step();
        stage.touchUp(1, carAt());
    }
    // Finger 0 on the writing, pulled straight down by `by` in a few moves.
    void pullDown(float by) {
        const Vec2 from = writingAt();
        stage.touchDown(0, from);
        stage.step();
        stage.touchMove(0, from + Vec2(0, -by / 2));
        stage.step();
        stage.touchMove(0, {from.x, from.y - by});
        stage.step();
    }

    GameSceneWeakenedWeight* level = nullptr;
};

TEST_F(Level9, TheWeightReads200KgAndThe00KPulledOffLeaves2gThatTheCarDrivesOver) {
    ASSERT_NE(level, nullptr);
    // The wide gap in this label is where the separate "00 k" label sits; together they read 200
    // kg.
    EXPECT_TRUE(sees("2       g"));
    EXPECT_TRUE(sees("00 k"));
    pullDown(90);
    EXPECT_TRUE(writingOff());
    EXPECT_EQ(played("reduce.mp3"), 1);
    stage.touchUp(0, writingAt());
    runFor(1.7f);
    EXPECT_FLOAT_EQ(stone()->getScale(), 0.2f);
    EXPECT_FALSE(sees("00 k")) << "fallen out of sight";
    EXPECT_TRUE(sees("2 g")) << "closed up on the shrunk stone";
    // Big enough to read on the little stone: about 16 pt on the screen.
    const stage::Node* left = stone()->getChildren().front().get();
    // The label is scaled up against the stone's 0.2, so its own scale has to be near 2.2: 2.2 *
    // 0.2 * 36 is about 16.
    EXPECT_NEAR(left->getScale() * stone()->getScale() * 36, 16, 1);
    tapCar();
    ASSERT_TRUE(wonWithin(12));
    EXPECT_EQ(played("collide_stone.mp3"), 0);
    stage.step();
    EXPECT_NE(shown<ModalLayer4GameWin>(), nullptr);
    EXPECT_EQ(reported.wins, std::vector<int>{9});
}

TEST_F(Level9, TheWritingComesOffOnlyOnceItsMiddleIsBelowTheWeightsBottom) {
    // The finger starts on the writing's middle, 65.5 above the weight's bottom edge.
    const float bottom = writingAt().y - 65.5f;
    struct Case {
        float toY;
        bool off;
    };
    // The limit is strict: exactly on the bottom edge the writing holds, and the next smaller
    // float, which nextafter gives, lets it go.
    for (const Case c : {Case{bottom + 35.5f, false}, Case{bottom, false},
                         Case{std::nextafter(bottom, 0.f), true}, Case{bottom - 50, true}}) {
        SCOPED_TRACE(c.toY - bottom);
        startWeight();
        const Vec2 from = writingAt();
        stage.touchDown(0, from);
        stage.step();
        stage.touchMove(0, {from.x, c.toY});
        stage.step();
        EXPECT_EQ(writingOff(), c.off);
        stage.touchUp(0, {from.x, c.toY});
        runFor(0.3f);
        if (!c.off) {
            ASSERT_NE(level->getLabel_00k(), nullptr);
            EXPECT_EQ(level->getLabel_00k()->getPosition(), Vec2(63.5f, 65.5f)) << "slid back in 0.2 s";
            EXPECT_FLOAT_EQ(stone()->getScale(), 1);
        }
    }
}

TEST_F(Level9, TheWeightStaysInTheWayUntilItHasShrunkBelowHalf) {
    // Tapped at once, the car meets the weight 2.41 s later; the weight stops counting
    // 0.9 s after the writing comes off.
    struct Case {
        float pullAfter;
        bool wins;
    };
    // Pull time plus 0.9 s against the meeting at 2.41 s: 0.3 gives 1.2 and 1.2 gives 2.1, both in
    // time; 1.8 gives 2.7, too late.
    for (const Case c : {Case{0.3f, true}, Case{1.2f, true}, Case{1.8f, false}}) {
        SCOPED_TRACE(c.pullAfter);
        startWeight();
        // The reports pile up over the cases, so each case compares with the count before it.
        const std::size_t winsBefore = reported.wins.size();
        tapCar();
        runFor(c.pullAfter);
        pullDown(90);
        EXPECT_TRUE(writingOff());
        stage.touchUp(0, writingAt());
        if (c.wins)
            EXPECT_TRUE(wonWithin(12));
        else
            EXPECT_TRUE(lostWithin(12));
        EXPECT_EQ(reported.wins.size(), winsBefore + (c.wins ? 1 : 0));
    }
}

TEST_F(Level9, TheFullWeightCrashesTheCarAndStaysWhereItIs) {
    tapCar();
    ASSERT_TRUE(lostWithin(12));
    EXPECT_EQ(played("collide_stone.mp3"), 1);
    EXPECT_EQ(stone()->getPosition(), at(69, -173)) << "a weight does not roll";
    EXPECT_EQ(reported.overs, std::vector<int>{9});
}

TEST_F(Level9, PulledUpTheWritingLiftsTheWholeWeightWhichDropsAfterSixTenths) {
    const Vec2 from = writingAt();
    stage.touchDown(0, from);
    stage.step();
    stage.touchMove(0, from + Vec2(0, 50));
    stage.step();
    EXPECT_FLOAT_EQ(stone()->getPositionY(), at(0, -175).y + 50);
    EXPECT_FALSE(writingOff());
    runFor(0.6f);
    // A running action shows that the drop has begun although the finger is still down.
    EXPECT_GT(stone()->numberOfRunningActions(), 0u);
    // Pulling on while it drops loses the hold.
    stage.touchMove(0, from + Vec2(0, 100));
    stage.step();
    runFor(0.85f);
    EXPECT_FLOAT_EQ(stone()->getPositionY(), standY());
    EXPECT_EQ(played("stone_fall.mp3"), 1);
    // The same finger is still down after the landing. Up 100 would lift the weight and down 100
    // would take the writing 34.5 below the edge, yet neither has an effect: a new touch is
    // needed.
    stage.touchMove(0, from + Vec2(0, 100));
    stage.step();
    stage.touchMove(0, from + Vec2(0, -100));
    stage.step();
    EXPECT_FLOAT_EQ(stone()->getPositionY(), standY());
    EXPECT_FALSE(writingOff());
}

TEST_F(Level9, WhileOneFingerHoldsTheWritingAnotherNeitherTakesTheStoneNorMovesTheWriting) {
    const Vec2 from = writingAt();
    stage.touchDown(0, from);
    stage.step();
    stage.touchMove(0, from + Vec2(0, -30));
    stage.step();
    // Finger 1 on the stone's top, dragged up: finger 0 comes along in every move, unmoved.
    const Vec2 top = stone()->getPosition() + Vec2(0, 120);
    stage.touchDown(1, top);
    stage.step();
    stage.touchMove(1, top + Vec2(0, 60));
    stage.step();
    EXPECT_FLOAT_EQ(stone()->getPositionY(), at(0, -175).y) << "the stone stays down";
    ASSERT_NE(level->getLabel_00k(), nullptr);
    // The writing keeps finger 0's pull of 30, at 35.5, although the move came from finger 1.
    EXPECT_FLOAT_EQ(level->getLabel_00k()->getPositionY(), 65.5f - 30);
    stage.touchUp(1, top + Vec2(0, 60));
    // Finger 0 still has its hold: 80 down puts the middle 14.5 below the edge.
    stage.touchMove(0, from + Vec2(0, -80));
    stage.step();
    EXPECT_TRUE(writingOff());
}

TEST_F(Level9, ADialogOverAHalfPulledWritingLetsItGoAndItCanBePulledAgain) {
    const Vec2 from = writingAt();
    pullDown(40);
    stage.press(stage::testkit::Key::Back);  // the pause dialog: the finger is cancelled
    stage.step();
    stage.press(stage::testkit::Key::Back);
    stage.step();
    // Longer than the 0.2 s the writing takes to slide back.
    runFor(0.3f);
    ASSERT_NE(level->getLabel_00k(), nullptr);
    EXPECT_EQ(level->getLabel_00k()->getPosition(), Vec2(63.5f, 65.5f));
    // The game has already dropped this finger, but the test still has it down; it is lifted here
    // before pullDown presses finger 0 again.
    stage.touchUp(0, {from.x, from.y - 40});
    pullDown(90);
    EXPECT_TRUE(writingOff());
}

}  // namespace
