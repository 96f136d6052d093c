// Level 4: a tap on the stone before the car starts plants a bomb that blows it up.
#include <gtest/gtest.h>

#include <cmath>

#include "GameFixture.hpp"
#include "menus/ModalLayer4GameOver.hpp"
#include "menus/ModalLayer4GameWin.hpp"

namespace {

// Plays level 4 through simulated touches and checks when a bomb gets planted, when the stone goes
// and who wins. Each test starts a level, touches the stone and the car, lets game time run, then
// reads the outcome from the scene, the sounds or the dialogs. The helpers look through the shared
// `level` pointer or the stage at each call, so `level` must point at the running scene before
// they are used.
class Level4 : public GameFixture {
  protected:
    void SetUp() override { level = startLevel(4); }

    [[nodiscard]] stage::Sprite* stone() const { return level->getStone(); }
    [[nodiscard]] stage::Vec2 car() const { return level->getCar()->getPosition(); }
    [[nodiscard]] stage::Sprite* bomb() { return stage.findSprite("bomb.png"); }
    // The visitor returns false for every node, so the search never stops early and reaches them
    // all. Bombs are told apart by z-order 10, and burst ones still count.
    [[nodiscard]] int bombs() {
        int n = 0;
        stage.findNode([&](stage::Node* node) {
            auto* s = dynamic_cast<stage::Sprite*>(node);
            if (s && s->getZOrder() == 10) ++n;
            return false;
        });
        return n;
    }
    // Gives up after 12 s without failing by itself; the expectations that follow catch a level
    // that never ended.
    void waitForTheEnd() {
        stage.runUntil([&] { return level->getIsGameOver(); }, 12);
        stage.step();
    }

    GameScene* level = nullptr;
};

TEST_F(Level4, ABombOnTheStoneThenATapOnTheCarWins) {
    // Off the stone's centre, so the position check below can tell the finger's point from the
    // stone's own.
    const stage::Vec2 spot = stone()->getPosition() + stage::Vec2(20, -30);
    stage.tap(spot);
    ASSERT_NE(bomb(), nullptr);
    EXPECT_EQ(bomb()->getPosition(), spot) << "where the finger lifted";
    EXPECT_TRUE(stage::testkit::TestStage::isShown(bomb()));
    EXPECT_EQ(played("boom.mp3"), 1);
    runFor(0.75f);
    EXPECT_TRUE(stone()->isVisible()) << "the stone stands until the bomb bursts";
    runFor(0.1f);
    EXPECT_FALSE(stone()->isVisible());
    EXPECT_FALSE(stage::testkit::TestStage::isShown(bomb()));
    EXPECT_TRUE(missingArt().empty());

    stage.tap(car());
    waitForTheEnd();
    EXPECT_EQ(reported.wins, std::vector<int>{4});
    EXPECT_NE(shown<ModalLayer4GameWin>(), nullptr);
}

TEST_F(Level4, EveryQuickTapPlantsAnotherBomb) {
    for (int i = 0; i < 3; ++i) {
        // Offsets of -30, 0 and 30, 0.1 s apart: the third tap lands before the first bomb bursts,
        // while the stone still stands.
        stage.tap(stone()->getPosition() + stage::Vec2(-30.0f + 30 * i, 0));
        runFor(0.1f);
    }
    EXPECT_EQ(bombs(), 3);
    EXPECT_EQ(played("boom.mp3"), 3);
    runFor(1);
    EXPECT_FALSE(stone()->isVisible());
    stage.tap(stone()->getPosition());
    EXPECT_EQ(bombs(), 3) << "a blown-up stone takes no more bombs";
}

// When the bomb is planted, and whether it still clears the road in time.
TEST_F(Level4, TheBombNeedsAFingerThatTookTheStoneBeforeTheCarLeftAndLiftsOnIt) {
    struct Case {
        const char* what;
        bool carFirst;       // the car is tapped before the finger comes down
        stage::Vec2 lift;    // from the stone's centre
        float heldAfterCar;  // seconds the finger stays down once the car has started
        bool bomb;
        bool won;
    };
    // Half of 127 is 63.5, which still counts as on the stone; the next case's extra 0.5 gives 64,
    // which misses.
    const stage::Vec2 edge(127.0f / 2, 0);
    const Case cases[] = {
        {"tap on the stone, then the car", false, {0, 0}, 0, true, true},
        {"lifted on the stone's edge", false, edge, 0, true, true},
        {"slid just off the stone", false, edge + stage::Vec2(0.5f, 0), 0, false, false},
        {"the car first", true, {0, 0}, 0, false, false},
        {"held while the car leaves, lifted at 1.5 s", false, {0, 0}, 1.5f, true, true},
        {"held while the car leaves, lifted at 1.7 s", false, {0, 0}, 1.7f, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh scene for each case brings back the stone and a car that has not left.
        level = startLevel(4);
        const stage::Vec2 at = stone()->getPosition();
        if (c.carFirst) stage.tap(car());
        stage.touchDown(0, at);
        stage.step();
        stage.touchMove(0, at + c.lift);
        if (!c.carFirst) {  // with a second finger
            // Finger 0 is still holding the stone, so the car needs another id.
            stage.touchDown(1, car());
            stage.step();
            stage.touchUp(1, car());
        }
        runFor(c.heldAfterCar);
        stage.touchUp(0, at + c.lift);
        EXPECT_EQ(bomb() != nullptr, c.bomb);
        waitForTheEnd();
        EXPECT_EQ(level->getPGameWin() != nullptr, c.won);
        EXPECT_EQ(shown<ModalLayer4GameOver>() != nullptr, !c.won);
    }
}

}  // namespace
