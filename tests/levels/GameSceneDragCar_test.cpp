// Level 16: the car is carried over the stone by a finger and let go behind it.
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.hpp"
#include "levels/GameSceneDragCar.hpp"
#include "menus/ModalLayer4GameOver.hpp"
#include "menus/ModalLayer4GameWin.hpp"
#include "stage/resources/Texture.hpp"
#include "stage/scene/TileGrid.hpp"

namespace {

using stage::Vec2;

// Carries the car with simulated fingers and sorts each finished level into one of three results.
// A test usually calls carry to lift and move the car, then end to run the stage until the level
// is over and read the result from the scene. Finger 0 holds the car and finger 1 the stone, so
// both can be held at once. Positions are given from the window centre, where the car starts at
// -316 across and -123 up.
enum class End { Won, Crashed, BlownApart };

class Level16 : public GameFixture {
  protected:
    void SetUp() override { level = startLevel(16); }

    [[nodiscard]] Vec2 carAt() const { return level->getCar()->getPosition(); }
    [[nodiscard]] Vec2 stoneAt() const { return level->getStone()->getPosition(); }
    // Gives an empty string when the car has no frame or texture, so a comparison fails instead of
    // following a null pointer.
    [[nodiscard]] std::string carPicture() const {
        const stage::SpriteFrame* frame = level->getCar()->getDisplayFrame();
        return frame && frame->getTexture() ? frame->getTexture()->getName() : "";
    }
    // Finger 0 picks the car up, lifts it by `lift`, carries it to `dx` from the window
    // centre ten units a frame and lets go there.
    void carry(float lift, float dx, bool release = true) {
        Vec2 finger = carAt();
        stage.touchDown(0, finger);
        stage.step();
        // The whole lift comes in one move before any sideways one, so the car is at full height
        // when it nears the stone.
        finger.y += lift;
        stage.touchMove(0, finger);
        stage.step();
        const float toX = at(dx, 0).x;
        // The clamp puts the last move exactly on toX, which the float comparison needs to end the
        // loop: from -316 to 200 takes 51 moves of ten and one of six. A level that ends on the
        // way stops the carry early.
        while (finger.x != toX && !level->getIsGameOver()) {
            finger.x = finger.x < toX ? std::min(finger.x + 10, toX) : std::max(finger.x - 10, toX);
            stage.touchMove(0, finger);
            stage.step();
        }
        // Without the release finger 0 stays down, and the caller can go on moving the car with
        // it.
        if (release) stage.touchUp(0, finger);
    }
    // How the level ended, within 12 s.
    End end() {
        const bool over = stage.runUntil([&] { return level->getIsGameOver(); }, 12);
        // A timeout is recorded as a failure but does not stop the method, which must still return
        // a value; with no win and no grid that would be Crashed.
        EXPECT_TRUE(over);
        if (level->getPGameWin()) return End::Won;
        // Both losses end the level without a win, and a grid on the car is what tells the blast
        // from the crash.
        return level->getCar()->getGrid() ? End::BlownApart : End::Crashed;
    }

    GameScene* level = nullptr;
};

TEST_F(Level16, TheCarCarriedOverTheStoneAndLetGoBehindItDropsAndDrivesToTheSignpost) {
    EXPECT_EQ(reported.scenes.back(), "GameSceneDragCar");
    carry(150, 200);
    EXPECT_GT(carAt().y, at(0, -123).y) << "let go in the air";
    runFor(0.85f);
    EXPECT_FLOAT_EQ(carAt().y, at(0, -123).y) << "on its road line";
    EXPECT_EQ(played("car_run.mp3"), 1);
    EXPECT_EQ(end(), End::Won);
    stage.step();
    EXPECT_NE(shown<ModalLayer4GameWin>(), nullptr);
    EXPECT_EQ(reported.wins, std::vector<int>{16});
    EXPECT_FLOAT_EQ(stoneAt().x, at(69, 0).x) << "the stone never moved";
}

TEST_F(Level16, WhereTheCarIsCarriedAndLetGoDecidesTheEnd) {
    // Carried across, its crash box clears the stone above 104.02; let go, it drops
    // clear of the stone right of 164.34.
    struct Case {
        const char* what;
        float lift, dx;
        End end;
    };
    // The last four rows bracket the two limits by whole units: lifts of 104 and 105 around
    // 104.02, releases at 164 and 165 around 164.34. In the first row -316 is the car's own start,
    // so the finger does not travel.
    const Case cases[] = {
        {"a tap: it drives into the stone", 0, -316, End::Crashed},
        {"let go in front of the stone", 0, -150, End::Crashed},
        {"carried across too low", 104, 200, End::BlownApart},
        {"carried across just high enough", 105, 200, End::Won},
        {"let go over the stone's right edge", 150, 164, End::BlownApart},
        {"let go just past it", 150, 165, End::Won},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each row ends its level, so the next needs a new scene, and level must point at it
        // before carry and end read the car.
        level = startLevel(16);
        carry(c.lift, c.dx);
        const End e = end();
        EXPECT_EQ(e, c.end);
        if (e == End::Crashed) {
            EXPECT_EQ(carPicture(), "carCrackUp2.png");
            EXPECT_GT(stoneAt().x, at(69, 0).x) << "knocked away";
        }
        stage.step();
        // Both winning rows follow a losing one, so a game over layer left from the row before
        // would fail here.
        EXPECT_EQ(shown<ModalLayer4GameOver>() != nullptr, c.end != End::Won);
    }
}

TEST_F(Level16, TheCarStaysWithinReachAndNeverGoesBelowTheRoad) {
    Vec2 finger = carAt();
    stage.touchDown(0, finger);
    stage.step();
    finger += Vec2(-300, -200);
    stage.touchMove(0, finger);
    stage.step();
    // Unclamped, the car would be at -616 and -323; it stops at -456 on the left and at its road
    // line below.
    EXPECT_FLOAT_EQ(carAt().x, at(-456, 0).x);
    EXPECT_FLOAT_EQ(carAt().y, at(0, -123).y);
    // The clamp forgets the finger's overshoot: the car follows its moves, not its place.
    finger += Vec2(40, 300);
    stage.touchMove(0, finger);
    stage.step();
    // From the clamped place the move gives -456 + 40 = -416 and -123 + 300 = 177. Following the
    // finger's place would give -576 and -23 instead.
    EXPECT_FLOAT_EQ(carAt().x, at(-416, 0).x);
    EXPECT_FLOAT_EQ(carAt().y, at(0, 177).y);
}

TEST_F(Level16, TheCarCarriedOntoTheSignpostWinsWhileStillHeld) {
    carry(150, 300, false);
    // Being level with the signpost is not enough: 150 up, the car's box does not meet it yet.
    EXPECT_EQ(level->getPGameWin(), nullptr);
    // Lowered to 10 over the road, the car's box meets the signpost's: won in the finger.
    stage.touchMove(0, carAt() + Vec2(0, -140));
    stage.step();
    EXPECT_NE(level->getPGameWin(), nullptr);
    EXPECT_EQ(reported.wins, std::vector<int>{16});
    EXPECT_EQ(played("car_run.mp3"), 0) << "no engine starts in the win frame";
}

TEST_F(Level16, TheStoneGoesOnlyUpAndFallsBackWhileTheFingerStaysOnIt) {
    const Vec2 home = stoneAt();
    stage.touchDown(1, home);
    stage.step();
    stage.touchMove(1, home + Vec2(70, 60));
    stage.step();
    EXPECT_FLOAT_EQ(stoneAt().x, home.x);
    EXPECT_FLOAT_EQ(stoneAt().y, home.y + 60);
    runFor(0.8f);
    EXPECT_GT(level->getStone()->numberOfRunningActions(), 0u) << "falling 0.8 s after the grab";
    runFor(0.85f);
    EXPECT_FLOAT_EQ(stoneAt().y, home.y);
    EXPECT_EQ(played("stone_fall.mp3"), 1);
    // In level 1 the next move lifts the stone again after a fall; here the same finger has lost
    // its hold.
    stage.touchMove(1, home + Vec2(70, 120));
    stage.step();
    EXPECT_FLOAT_EQ(stoneAt().y, home.y) << "the finger lost it when it fell";
    stage.touchUp(1, home);
}

TEST_F(Level16, TheHeldStoneStaysStillWhileTheOtherFingerCarriesTheCar) {
    const Vec2 home = stoneAt();
    stage.touchDown(1, home);
    stage.step();
    stage.touchMove(1, home + Vec2(0, 30));
    stage.step();
    // Finger 0 takes the car and moves; finger 1 comes along in every move, unmoved.
    Vec2 finger = carAt();
    stage.touchDown(0, finger);
    stage.step();
    finger += Vec2(40, 50);
    stage.touchMove(0, finger);
    stage.step();
    // Only four frames have passed since the grab, far short of the 0.8 s after which the stone
    // falls by itself, so a change in height could only come from the other finger's move.
    EXPECT_FLOAT_EQ(stoneAt().y, home.y + 30);
    EXPECT_FLOAT_EQ(carAt().x, at(-276, 0).x);
    EXPECT_FLOAT_EQ(carAt().y, at(0, -73).y);
    stage.touchUp(1, home + Vec2(0, 30));
    stage.touchUp(0, finger);
    EXPECT_EQ(end(), End::Crashed) << "let go in front of the stone";
}

TEST_F(Level16, TheStoneFallingOntoTheCarBlowsItApart) {
    // The stone up high, the car carried under it, the stone let go onto it.
    const Vec2 home = stoneAt();
    stage.touchDown(1, home);
    stage.step();
    stage.touchMove(1, home + Vec2(0, 200));
    stage.step();
    // The carry from -316 to 40 takes 36 sideways moves, so about 40 frames or 0.67 s have passed
    // since the stone was grabbed. A longer way would let the stone fall by itself at 0.8 s,
    // before finger 1 lets go.
    carry(0, 40, false);
    EXPECT_FALSE(level->getIsGameOver());
    stage.touchUp(1, home + Vec2(0, 200));
    EXPECT_EQ(end(), End::BlownApart);
    EXPECT_EQ(played("boom.mp3"), 1);
    EXPECT_EQ(played("collide_stone.mp3"), 0);
    EXPECT_NE(shown<ModalLayer4GameOver>(), nullptr);
}

TEST_F(Level16, ACancelledCarDropsAndDrivesLikeOneLetGo) {
    Vec2 finger = carAt();
    stage.touchDown(0, finger);
    stage.step();
    finger += Vec2(0, 150);
    stage.touchMove(0, finger);
    stage.step();
    // One jump takes the car past the stone, at a height above the 104.02 it needs and to a place
    // right of 164.34, so the cancelled touch is what decides the end.
    finger.x = at(200, 0).x;
    stage.touchMove(0, finger);
    stage.step();
    stage.touchCancel(0, finger);
    EXPECT_EQ(end(), End::Won);
}

}  // namespace
