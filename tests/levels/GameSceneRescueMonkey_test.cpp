// Level 13: pushing the tree aside lets the monk out; he chants the stone apart, frees
// the monkey and walks off with it, and the car drives over the empty spot.
#include <gtest/gtest.h>

#include <cmath>

#include "GameFixture.hpp"
#include "levels/GameSceneRescueMonkey.hpp"
#include "menus/ModalLayer4GameOver.hpp"
#include "menus/ModalLayer4GameWin.hpp"
#include "menus/ModalLayer4Menu.hpp"

namespace {

class Level13 : public GameFixture {
  protected:
    void SetUp() override { start(); }

    void start() {
        level = dynamic_cast<GameSceneRescueMonkey*>(startLevel(GameSceneRescueMonkey::kTag));
        ASSERT_NE(level, nullptr);
        treeHome = level->getTree()->getPosition();
    }
    [[nodiscard]] stage::Sprite* tree() const { return level->getTree(); }
    [[nodiscard]] stage::Sprite* car() const { return level->getCar(); }
    [[nodiscard]] stage::Sprite* stone() const { return level->getStone(); }
    [[nodiscard]] bool chanting() const { return level->getMonk()->numberOfRunningActions() > 0; }
    [[nodiscard]] float line() const { return at(GameSceneRescueMonkey::kReferenceDx, 0).x; }

    // Takes the tree by its trunk and moves it, in one move, so that its x is `x`.
    void holdTreeAt(float x) {
        const stage::Vec2 grip = treeHome + stage::Vec2(0, -40);
        stage.touchDown(0, grip);
        stage.step();
        stage.touchMove(0, grip + stage::Vec2(x - treeHome.x, 0));
        stage.step();
    }
    void pushTreeTo(float x) {
        holdTreeAt(x);
        stage.touchUp(0, stage::Vec2{x, treeHome.y});
    }

    GameSceneRescueMonkey* level = nullptr;
    stage::Vec2 treeHome;
};

TEST_F(Level13, TheMonkBehindTheTreeFreesTheMonkeyAndTheCarDrivesThrough) {
    // Nothing of the monk shows beside the tree, and the monkey waits out of sight.
    const stage::Rect monk = level->getMonk()->boundingBox();
    EXPECT_GE(monk.getMinX(), tree()->getPositionX() - 98);
    EXPECT_LE(monk.getMaxX(), at(-36, 0).x);
    EXPECT_FALSE(level->getMonkey()->isVisible());

    stage.drag(treeHome + stage::Vec2(0, -40), treeHome + stage::Vec2(220, -40), 0.5f);
    EXPECT_NEAR(tree()->getPositionX(), treeHome.x + 220, 0.01);
    stage.step();
    EXPECT_TRUE(chanting());
    EXPECT_EQ(played("patter.mp3"), 1);
    EXPECT_TRUE(level->getMonkey()->isVisible());
    EXPECT_GT(level->getMonk()->getZOrder(), tree()->getZOrder()) << "the monk steps out in front";

    runFor(GameSceneRescueMonkey::kChantSeconds + 0.1f);
    EXPECT_TRUE(stone()->isVisible()) << "bursting";
    EXPECT_EQ(played("boom.mp3"), 1);
    runFor(GameSceneRescueMonkey::kBurstSeconds);
    EXPECT_FALSE(stone()->isVisible());

    // The monk walks off to the right and the monkey follows once he has passed it.
    const float monkeyAt = level->getMonkey()->getPositionX();
    runFor(3);
    EXPECT_GT(level->getMonk()->getPositionX(), monkeyAt);
    EXPECT_GT(level->getMonkey()->getPositionX(), monkeyAt);
    EXPECT_LT(level->getMonkey()->getPositionX(), level->getMonk()->getPositionX());

    stage.tap(car()->getPosition());
    ASSERT_TRUE(stage.runUntil([&] { return level->getPGameWin() != nullptr; }, 10));
    EXPECT_EQ(reported.wins, std::vector<int>{13});
    EXPECT_EQ(played("collide_stone.mp3"), 0);
}

TEST_F(Level13, ATapOnTheCarBeforeTheRescueCrashesIntoTheStone) {
    stage.tap(car()->getPosition());
    ASSERT_TRUE(stage.runUntil([&] { return shown<ModalLayer4GameOver>() != nullptr; }, 8));
    EXPECT_EQ(reported.overs, std::vector<int>{13});
    // Once the car drives, the tree can no longer be taken.
    stage.drag(treeHome + stage::Vec2(0, -40), treeHome + stage::Vec2(220, -40), 0.3f);
    EXPECT_EQ(tree()->getPosition(), treeHome);
}

// Where the tree is let go, as x, whether the touch ended or was cancelled (the pause
// opened over it), and whether the rescue starts (otherwise the tree slides home).
struct ReleaseCase {
    const char* name;
    float dx;          // from the line x 615
    bool justOutside;  // the float next to line + dx, away from the line
    bool cancelled;
    bool rescues;
};

TEST_F(Level13, TheTreeLetGoMoreThan80FromTheLineStartsTheRescueAndOtherwiseSlidesHome) {
    const ReleaseCase cases[] = {
        {"80 right", 80, false, false, false},
        {"just over 80 right", 80, true, false, true},
        {"80 left", -80, false, false, false},
        {"just over 80 left", -80, true, false, true},
        {"not moved", -27, false, false, false},
        // A cancelled touch (here the pause dialog's) is no release: the tree goes home.
        {"cancelled just over 20 right", 20, true, true, false},
        {"cancelled just over 80 right", 80, true, true, false},
        {"cancelled where it stands, 27 left", -27, false, true, false},
    };
    for (const ReleaseCase& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        float x = line() + c.dx;
        if (c.justOutside) x = std::nextafter(x, c.dx > 0 ? 2000.f : 0.f);
        holdTreeAt(x);
        ASSERT_FLOAT_EQ(tree()->getPositionX(), x);
        if (c.cancelled) {
            stage.press(stage::testkit::Key::Back);
            stage.step();
            stage.press(stage::testkit::Key::Back);
        }
        stage.touchUp(0, {x, treeHome.y});
        stage.step();
        EXPECT_EQ(chanting(), c.rescues);
        runFor(GameSceneRescueMonkey::kTreeHomeSeconds + 0.05f);
        EXPECT_FLOAT_EQ(tree()->getPositionX(), c.rescues ? x : treeHome.x)
            << "stays where let go, or slides home";
    }
}

TEST_F(Level13, TheTreeGoesNoFurtherThan300FromTheCentreLine) {
    holdTreeAt(treeHome.x + 1000);
    EXPECT_FLOAT_EQ(tree()->getPositionX(), at(300, 0).x);
    stage.touchMove(0, {-1000, treeHome.y - 40});
    EXPECT_FLOAT_EQ(tree()->getPositionX(), at(-300, 0).x);
    stage.touchUp(0, {-1000, treeHome.y - 40});
}

TEST_F(Level13, TheCarWaitsOutTheThreeSecondsOfChantAndBurst) {
    pushTreeTo(treeHome.x + 200);
    const stage::Vec2 carHome = car()->getPosition();
    const float rescue = GameSceneRescueMonkey::kChantSeconds + GameSceneRescueMonkey::kBurstSeconds;
    runFor(rescue - 0.1f);
    stage.tap(carHome);
    runFor(0.05f);
    EXPECT_EQ(car()->getPosition(), carHome) << "a tap during the rescue does nothing";
    EXPECT_EQ(played("car_run.mp3"), 0);
    runFor(0.1f);
    stage.tap(carHome);
    EXPECT_EQ(played("car_run.mp3"), 1);
    ASSERT_TRUE(stage.runUntil([&] { return level->getPGameWin() != nullptr; }, 10));
}

TEST_F(Level13, ATreeLetGoWhileTheCarDrivesSlidesHomeAndTheCarCrashes) {
    holdTreeAt(treeHome.x + 200);
    stage.touchDown(1, car()->getPosition());
    stage.step();
    stage.touchUp(1, car()->getPosition());
    stage.touchUp(0, {treeHome.x + 200, treeHome.y});
    EXPECT_FALSE(chanting());
    runFor(0.5f);
    EXPECT_EQ(tree()->getPosition(), treeHome);
    ASSERT_TRUE(stage.runUntil([&] { return shown<ModalLayer4GameOver>() != nullptr; }, 8));
}

TEST_F(Level13, TheMonkeyFollowsOnlyAMonkMoreThan20AheadOfIt) {
    pushTreeTo(treeHome.x + 200);
    runFor(GameSceneRescueMonkey::kChantSeconds + GameSceneRescueMonkey::kBurstSeconds + 0.1f);
    stage::Sprite* monk = level->getMonk();
    stage::Sprite* monkey = level->getMonkey();
    ASSERT_LT(monk->getPositionX(), monkey->getPositionX()) << "the monk starts behind the monkey";
    // The monk held still where a walk would or would not make the monkey go.
    monk->stopAllActions();
    monk->setPositionX(monkey->getPositionX() + 20);
    runFor(0.2f);
    EXPECT_EQ(monkey->numberOfRunningActions(), 0u);
    monk->setPositionX(std::nextafter(monkey->getPositionX() + 20, 2000.f));
    stage.step();
    EXPECT_GT(monkey->numberOfRunningActions(), 0u);
}

TEST_F(Level13, TwoFingersOnTheTreeStartOneRescue) {
    const stage::Vec2 grip = treeHome + stage::Vec2(0, -40);
    stage.touchDown(0, grip);
    stage.touchDown(1, grip + stage::Vec2(10, 0));
    stage.step();
    stage.touchMove(0, grip + stage::Vec2(200, 0));
    stage.touchUp(0, grip + stage::Vec2(200, 0));
    stage.step();
    const float pushed = tree()->getPositionX();
    stage.touchUp(1, grip + stage::Vec2(10, 0));
    runFor(GameSceneRescueMonkey::kChantSeconds + GameSceneRescueMonkey::kBurstSeconds + 0.1f);
    EXPECT_EQ(played("patter.mp3"), 1);
    EXPECT_EQ(played("boom.mp3"), 1);
    EXPECT_FLOAT_EQ(tree()->getPositionX(), pushed) << "the tree stays off the monk";
    EXPECT_FALSE(stone()->isVisible());
}

}  // namespace
