// Level 5: clouds pushed together strike lightning from the thunder cloud; a bolt on
// the stone shatters it, a bolt near the car blows the car apart.
#include <gtest/gtest.h>

#include <cmath>

#include "GameFixture.hpp"
#include "menus/ModalLayer4GameOver.hpp"
#include "menus/ModalLayer4GameWin.hpp"
#include "stage/actions/ShuffleTiles.hpp"
#include "stage/resources/SpriteFrameCache.hpp"
#include "stage/scene/Director.hpp"

namespace {

class Level5 : public GameFixture {
  protected:
    void SetUp() override { level = startLevel(5); }

    [[nodiscard]] stage::Sprite* rain() const { return level->getRainCloud(); }
    [[nodiscard]] stage::Sprite* thunder() const { return level->getThunderCloud(); }
    [[nodiscard]] stage::Sprite* stone() const { return level->getStone(); }
    [[nodiscard]] stage::Sprite* bolt() { return stage.findSprite("thunder1.png"); }
    [[nodiscard]] bool rainIsCalm() const {
        return rain()->getDisplayFrame() ==
               stage::Director::shared().spriteFrameCache().spriteFrameByName("cloudRain.png");
    }
    // A finger takes the cloud a little off its centre (away from the other cloud) and
    // drags it by dx.
    void dragCloud(stage::Sprite* cloud, float dx, float seconds = 0.5f) {
        const float side = cloud == rain() ? -50.0f : 50.0f;
        const stage::Vec2 from = cloud->getPosition() + stage::Vec2(side, 0);
        stage.drag(from, from + stage::Vec2(dx, 0), seconds);
        stage.step();
    }
    void waitForTheEnd() {
        stage.runUntil([&] { return level->getIsGameOver(); }, 12);
        stage.step();
    }

    GameScene* level = nullptr;
};

TEST_F(Level5, TheThunderCloudParkedOverTheStoneStrikesItAndTheCarPasses) {
    dragCloud(rain(), -300);                                                    // out of the way
    dragCloud(thunder(), stone()->getPositionX() - thunder()->getPositionX());  // over the stone
    EXPECT_EQ(bolt(), nullptr) << "still far apart";
    const float parked = thunder()->getPositionX();
    EXPECT_NEAR(parked, stone()->getPositionX(), 1);

    dragCloud(rain(), 400, 1);  // the rain cloud runs into it
    ASSERT_NE(bolt(), nullptr);
    EXPECT_FLOAT_EQ(bolt()->getPositionX(), parked);
    // Darkened by the storm, but not to a blot: its outline and its face still show.
    EXPECT_LT(thunder()->getColor().r, 200);
    EXPECT_GT(thunder()->getColor().r, 60);
    // The bolt reaches down into the stone it strikes, not into the air above it.
    const float tip = bolt()->getPositionY() - bolt()->getContentSize().height * bolt()->getScaleY();
    const float stoneTop = stone()->getPositionY() + stone()->getContentSize().height / 2;
    EXPECT_LT(tip, stoneTop);
    EXPECT_GT(tip, stone()->getPositionY() - stone()->getContentSize().height / 2);
    EXPECT_FALSE(rainIsCalm()) << "the rain cloud is angry";
    EXPECT_EQ(played("thunder.mp3"), 1);
    EXPECT_LT(rain()->getPositionX(), parked - 119) << "the finger let go at the strike";

    runFor(0.45f);
    EXPECT_FLOAT_EQ(thunder()->getPositionX(), parked + 15) << "the clouds part";
    runFor(0.5f);
    EXPECT_FALSE(stone()->isVisible()) << "shattered 0.9 s after the strike";
    runFor(0.3f);
    EXPECT_EQ(bolt(), nullptr) << "the bolt is gone after 1.2 s";
    EXPECT_TRUE(rainIsCalm());
    EXPECT_EQ(thunder()->getColor(), stage::Color3B::white());
    EXPECT_TRUE(missingArt().empty());

    stage.tap(level->getCar()->getPosition());
    waitForTheEnd();
    EXPECT_EQ(reported.wins, std::vector<int>{5});
    EXPECT_NE(shown<ModalLayer4GameWin>(), nullptr);
}

TEST_F(Level5, ABoltNearTheCarBlowsItApart) {
    dragCloud(rain(), -400);
    dragCloud(thunder(), -600, 1);
    ASSERT_NE(bolt(), nullptr);
    EXPECT_LT(std::fabs(bolt()->getPositionX() - level->getCar()->getPositionX()), 125);
    runFor(1);
    EXPECT_NE(stage.findNode([](stage::Node* n) { return n->getGrid() != nullptr; }), nullptr)
        << "the car breaks into tiles";
    EXPECT_EQ(shown<ModalLayer4GameOver>(), nullptr);
    runFor(1.4f);
    EXPECT_NE(shown<ModalLayer4GameOver>(), nullptr);
    EXPECT_EQ(reported.overs, std::vector<int>{5});
    EXPECT_TRUE(stone()->isVisible());
}

TEST_F(Level5, WithoutABoltTheCarCrashesAndOnceItMovesTheCloudsStay) {
    stage.tap(level->getCar()->getPosition());
    const float before = thunder()->getPositionX();
    stage.touchDown(0, thunder()->getPosition());
    stage.step();
    stage.touchMove(0, thunder()->getPosition() + stage::Vec2(-200, 0));
    EXPECT_NEAR(thunder()->getPositionX(), before, 1) << "only the drift moves it";
    stage.touchUp(0, thunder()->getPosition());
    waitForTheEnd();
    EXPECT_EQ(reported.overs, std::vector<int>{5});
    EXPECT_EQ(played("collide_stone.mp3"), 1);
}

TEST_F(Level5, DuringAStrikeTheCloudsCannotBeTakenAndAfterwardsTheyStrikeAgain) {
    dragCloud(thunder(), -400, 1);
    ASSERT_NE(bolt(), nullptr);
    const float x = thunder()->getPositionX();
    stage.touchDown(0, thunder()->getPosition());
    stage.step();
    stage.touchMove(0, thunder()->getPosition() + stage::Vec2(100, 0));
    stage.touchUp(0, thunder()->getPosition());
    runFor(0.5f);
    EXPECT_FLOAT_EQ(thunder()->getPositionX(), x) << "the finger cannot take it during the strike";
    runFor(1);
    EXPECT_EQ(bolt(), nullptr);
    // The clouds no longer drift: they stay apart by the push.
    EXPECT_NEAR(thunder()->getPositionX() - rain()->getPositionX(), 120, 32);
    dragCloud(thunder(), -40);
    EXPECT_NE(bolt(), nullptr) << "a second strike";
    EXPECT_EQ(played("thunder.mp3"), 2);
}

// The bolt's last call-back, after it has removed itself, and the car's blast both
// outlive the level they belong to when the player leaves it mid-strike.
TEST_F(Level5, LeavingTheLevelMidStrikeLeavesTheNextOneAlone) {
    dragCloud(rain(), -400);
    dragCloud(thunder(), -600, 1);
    ASSERT_NE(bolt(), nullptr);
    stage.press(stage::testkit::Key::Back);
    stage.step();
    tapAt(-63, 10);  // the pause dialog's home button
    runFor(0.2f);
    ASSERT_EQ(runningLevel(), nullptr) << "left for the title screen";
    level = startLevel(5);
    runFor(3);
    EXPECT_EQ(bolt(), nullptr);
    EXPECT_TRUE(rainIsCalm());
    EXPECT_EQ(shown<ModalLayer4GameOver>(), nullptr);
    EXPECT_TRUE(reported.overs.empty());
}

TEST_F(Level5, ACloudStaysWithin350OfTheMiddle) {
    dragCloud(thunder(), 600, 1);
    EXPECT_FLOAT_EQ(thunder()->getPositionX(), at(350, 0).x);
    dragCloud(rain(), -600, 1);
    EXPECT_FLOAT_EQ(rain()->getPositionX(), at(-350, 0).x);
    EXPECT_FLOAT_EQ(rain()->getPositionY(), at(0, 128).y) << "clouds move only sideways";
}

// The three distances, at float precision: the clouds' gap that strikes (< 120), the
// bolt's distance that shatters the stone (< 35) and blows up the car (< 125). The sky
// is arranged by hand; a finger on the rain cloud then moves by nothing, which is
// enough to test the gap.
TEST_F(Level5, StrikeShatterAndBlastDistancesAtTheirThresholds) {
    struct Case {
        const char* what;
        float thunderX;
        float rainX;
        bool strikes, shatters, blasts;
    };
    const float stoneX = at(69, 0).x;
    const float carX = at(-316, 0).x;
    const Case cases[] = {
        {"gap 120: no strike", stoneX, stoneX - 120, false, false, false},
        {"gap a float under 120", stoneX, std::nextafter(stoneX - 120, stoneX), true, true, false},
        {"bolt 35 right of the stone", stoneX + 35, stoneX - 65, true, false, false},
        {"bolt a float under 35 right", std::nextafter(stoneX + 35, 0.0f), stoneX - 65, true, true, false},
        {"bolt 35 left of the stone", stoneX - 35, stoneX - 135, true, false, false},
        {"bolt 125 from the car", carX + 125, carX + 25, true, false, false},
        {"bolt a float under 125 from the car", std::nextafter(carX + 125, 0.0f), carX + 25, true, false,
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        level = startLevel(5);
        for (stage::Sprite* cloud : {rain(), thunder()}) cloud->stopAllActions();
        thunder()->setPositionX(c.thunderX);
        rain()->setPositionX(c.rainX);
        const stage::Vec2 finger = rain()->getPosition() - stage::Vec2(60, 0);
        stage.touchDown(0, finger);
        stage.step();
        stage.touchMove(0, finger);
        stage.touchUp(0, finger);
        EXPECT_EQ(bolt() != nullptr, c.strikes);
        runFor(2.5f);
        EXPECT_EQ(!stone()->isVisible(), c.shatters);
        EXPECT_EQ(shown<ModalLayer4GameOver>() != nullptr, c.blasts);
    }
}

}  // namespace
