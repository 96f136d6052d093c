// Level 8: dragging the left ground up tilts the road about the bottom-right corner;
// past 6 degrees the stone rolls away and the car drives down the slope to the signpost.
#include <gtest/gtest.h>

#include <cmath>

#include "GameFixture.hpp"
#include "levels/GameSceneSlopeHill.hpp"
#include "menus/ModalLayer4GameOver.hpp"
#include "menus/ModalLayer4GameWin.hpp"

namespace {

using Stone = GameSceneSlopeHill::StoneState;

class Level8 : public GameFixture {
  protected:
    void SetUp() override { start(); }

    void start() {
        level = dynamic_cast<GameSceneSlopeHill*>(startLevel(GameSceneSlopeHill::kTag));
        ASSERT_NE(level, nullptr);
    }
    [[nodiscard]] stage::Sprite* car() const { return level->getCar(); }
    [[nodiscard]] stage::Sprite* stone() const { return level->getStone(); }
    [[nodiscard]] float slope() const { return car()->getRotation(); }
    [[nodiscard]] int stoneState() const { return stone()->getTag(); }
    // A finger on the left ground at x 300, lifted by `rise` over `seconds`.
    void liftGround(float rise, float seconds = 0.5f) {
        stage.drag({300, 60}, {300, 60 + rise}, seconds);
        stage.step();
    }

    GameSceneSlopeHill* level = nullptr;
};

TEST_F(Level8, ATapOnTheCarOnTheFlatRoadDrivesItIntoTheStone) {
    stage.tap(car()->getPosition());
    ASSERT_TRUE(stage.runUntil([&] { return lostWithin(0); }, 8));
    EXPECT_EQ(reported.overs, std::vector<int>{8});
    EXPECT_EQ(played("collide_stone.mp3"), 1);
    // The stone, knocked by the crash, is set down on the road.
    EXPECT_NEAR(stone()->getPositionY(), at(0, -112).y, 0.5);
}

TEST_F(Level8, LiftingTheRoadIntoASlopeRollsTheStoneAwayAndTheCarDrivesDownToTheSignpost) {
    const stage::Vec2 carFlat = car()->getPosition();
    liftGround(140);
    EXPECT_GT(slope(), GameSceneSlopeHill::kRollSlope);
    EXPECT_LT(slope(), GameSceneSlopeHill::kMaxSlope);
    EXPECT_GT(car()->getPositionY(), carFlat.y + 80) << "the left end rises";
    EXPECT_FLOAT_EQ(level->getSignpost()->getRotation(), slope());
    EXPECT_FLOAT_EQ(level->getGroundRight()->getRotation(), slope());
    EXPECT_EQ(stoneState(), Stone::kRolling);
    EXPECT_EQ(played("stone_roll.mp3"), 1);
    runFor(GameSceneSlopeHill::kRollSeconds + 0.1f);
    EXPECT_GT(stone()->boundingBox().getMinX(), stage.winSize().width) << "rolled out of the picture";

    // The road can no longer be tilted, and the car drives down it.
    const float tilted = slope();
    liftGround(-60);
    EXPECT_FLOAT_EQ(slope(), tilted);
    stage.tap(car()->getPosition());
    ASSERT_TRUE(stage.runUntil([&] { return level->getPGameWin() != nullptr; }, 8));
    EXPECT_EQ(reported.wins, std::vector<int>{8});
    EXPECT_LT(car()->getPositionY(), carFlat.y + 80) << "it came down the slope";
}

// The slope given to the road directly (no drag reaches a float exactly), and whether
// the resting stone starts to roll on the next frame.
struct RollCase {
    const char* name;
    float slope;
    bool rolls;
};

TEST_F(Level8, TheRestingStoneRollsOnlyOnASlopeSteeperThanSixDegrees) {
    const RollCase cases[] = {
        {"5.9", 5.9f, false},
        {"exactly 6", 6.0f, false},
        {"the next float above 6", std::nextafter(6.0f, 7.0f), true},
        {"10", 10.0f, true},
    };
    for (const RollCase& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        const int rolledBefore = played("stone_roll.mp3");
        car()->setRotation(c.slope);
        stage.step();
        EXPECT_EQ(stoneState() == Stone::kRolling, c.rolls);
        EXPECT_EQ(played("stone_roll.mp3") - rolledBefore, c.rolls ? 1 : 0);
    }
}

// One drag move on the left ground from the flat road, and the slope it leaves.
struct TiltCase {
    const char* name;
    stage::Vec2 from, to;
    bool tilts;
};

TEST_F(Level8, ADragStepThatWouldFlattenOrOverTipTheRoadIsDroppedWhole) {
    const TiltCase cases[] = {
        {"up a little", {300, 60}, {300, 100}, true},
        {"down: below flat", {300, 60}, {300, 20}, false},
        {"up past 10.8 degrees in one step", {300, 60}, {300, 300}, false},
        {"sideways towards the pivot", {300, 60}, {700, 60}, true},
        // The whole road is the slab: its right half and its asphalt take the drag too.
        {"up on the right half's road", {900, 150}, {900, 170}, true},
        {"up on the right half's soil", {1000, 60}, {1000, 80}, true},
        {"up on the road between car and stone", {600, 148}, {600, 190}, true},
    };
    for (const TiltCase& c : cases) {
        SCOPED_TRACE(c.name);
        start();
        const stage::Vec2 carFlat = car()->getPosition();
        stage.touchDown(0, c.from);
        stage.step();
        stage.touchMove(0, c.to);
        stage.touchUp(0, c.to);
        EXPECT_EQ(slope() > 0, c.tilts);
        EXPECT_EQ(car()->getPosition() != carFlat, c.tilts);
        EXPECT_LT(slope(), GameSceneSlopeHill::kMaxSlope);
    }
    // Dragged on and on, the road stops tilting once the stone rolls, just past 6
    // degrees...
    start();
    liftGround(400, 2);
    EXPECT_GT(slope(), GameSceneSlopeHill::kRollSlope);
    EXPECT_LT(slope(), GameSceneSlopeHill::kRollSlope + 0.5f);
    // ...and while the stone is in the air, just short of 10.8.
    start();
    const stage::Vec2 grab = stone()->getPosition();
    stage.drag(grab, grab + stage::Vec2(0, 200), 0.2f);
    ASSERT_EQ(stoneState(), Stone::kFalling);
    liftGround(400, 0.3f);
    EXPECT_GT(slope(), 10.0f);
    EXPECT_LT(slope(), GameSceneSlopeHill::kMaxSlope);
}

// The raised slab shows earth below it, not the dark of the background, and the trees
// that stand on it rise with it, trunks and all.
TEST_F(Level8, WhatStandsOnTheSlabRisesWithItAndEarthFillsTheGapBelow) {
    stage::Sprite* left = level->getGroundLeft();
    stage::Sprite* tree = level->getTree();
    const float treeToGround = tree->getPosition().distance(left->getPosition());
    liftGround(400, 2);
    ASSERT_GT(slope(), GameSceneSlopeHill::kRollSlope);
    EXPECT_NEAR(tree->getPosition().distance(left->getPosition()), treeToGround, 0.01f);
    EXPECT_EQ(tree->getRotation(), 0) << "standing upright";
    // Under the slab's raised left end (x 260, a little above the screen's bottom): earth.
    const stage::Vec2 under{260, 40};
    ASSERT_FALSE(left->boundingBox().containsPoint(under) && left->convertToNodeSpace(under).y >= 0)
        << "below the slab itself";
    bool earth = false;
    for (const auto& child : left->getChildren()) {
        const stage::Vec2 local = left->convertToNodeSpace(under);
        earth = earth || (stage::testkit::TestStage::isShown(child.get()) &&
                          child->boundingBox().containsPoint(local));
    }
    EXPECT_TRUE(earth);
}

TEST_F(Level8, TheRoadGoesBackDownOnlyWhileTheStoneRestsAndTheCarStands) {
    const stage::Vec2 carFlat = car()->getPosition();
    liftGround(60);
    const float gentle = slope();
    ASSERT_GT(gentle, 1.0f);
    ASSERT_LT(gentle, GameSceneSlopeHill::kRollSlope);
    EXPECT_EQ(stoneState(), Stone::kResting) << "it rides along";
    liftGround(-55);
    EXPECT_LT(slope(), 0.5f);
    EXPECT_NEAR(car()->getPositionY(), carFlat.y, 6);

    liftGround(60);
    stage.tap(car()->getPosition());
    const float driving = slope();
    liftGround(-55);
    EXPECT_FLOAT_EQ(slope(), driving) << "no tilting under a driving car";
    ASSERT_TRUE(stage.runUntil([&] { return lostWithin(0); }, 8));
}

TEST_F(Level8, ALiftedStoneFallsAfterEightTenthsAndLandsOnTheTiltedRoadUnderIt) {
    liftGround(60);
    const float roadUnder = level->updateStoneY();
    EXPECT_NEAR(stone()->getPositionY(), roadUnder, 0.01);
    const stage::Vec2 grab = stone()->getPosition();
    stage.touchDown(0, grab);
    stage.step();
    stage.touchMove(0, grab + stage::Vec2(0, 120));
    EXPECT_EQ(stoneState(), Stone::kLifted);
    // The finger keeps moving; the stone is let go 0.8 s after it was taken all the same.
    for (int frame = 0; frame < 50; ++frame) {
        stage.step();
        stage.touchMove(0, grab + stage::Vec2(0, 120 + static_cast<float>(frame)));
    }
    EXPECT_EQ(stoneState(), Stone::kFalling);
    stage.touchUp(0, grab);

    // While it falls, the road tilts under it, and it lands on the road where it is.
    const float x = stone()->getPositionX();
    const float before = slope();
    liftGround(30, 0.2f);
    EXPECT_GT(slope(), before) << "the road tilts on";
    EXPECT_FLOAT_EQ(stone()->getPositionX(), x) << "without the stone";
    ASSERT_TRUE(stage.runUntil([&] { return stoneState() == Stone::kResting; }, 2));
    EXPECT_FLOAT_EQ(stone()->getPositionY(), level->updateStoneY());
    EXPECT_GT(stone()->getPositionY(), roadUnder) << "the road rose a little more meanwhile";
    EXPECT_EQ(played("stone_fall.mp3"), 1);
}

}  // namespace
