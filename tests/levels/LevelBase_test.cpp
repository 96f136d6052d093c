// The level base as players meet it at its edges: a level not built yet keeps its
// number, an ended level stays ended (one failure, a win that outlives a crash in the
// same frame), and fingers held when a dialog opens stop acting on the level.
#include <gtest/gtest.h>

#include <string>

#include "GameFixture.hpp"
#include "levels/framework/GameSceneTemplate.hpp"
#include "levels/framework/LevelControler.hpp"
#include "menus/ModalLayer4GameOver.hpp"
#include "menus/ModalLayer4GameWin.hpp"
#include "menus/ModalLayer4Menu.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Label.hpp"
#include "stage/scene/Scene.hpp"

namespace {

// Plays levels through simulated touches and frames, then reads the outcome from the level, the
// score and the fixture's lists of reported wins and failures. The tests need the order used here:
// put a level on the stage, send the input, step the stage, and only then look for a dialog with
// shown(). Progress and coins live outside the level object, so a test whose result depends on
// them sets them before the level starts. The offsets are turned into stage positions by at()
// before a finger goes down on them.
constexpr stage::Vec2 kSkip{-219, 273.5f};
constexpr stage::Vec2 kHint{-303, 272.3f};
constexpr stage::Vec2 kNext{84, 50};

// A level that tests the car against the stone every frame after the base update, as
// most levels do.
class CrashTestLevel : public GameScene {
  public:
    static CrashTestLevel* create() { return stage::makeAutoreleased<CrashTestLevel>(); }
    // The level carries number 1, which is why the win further down is expected in the report as
    // 1.
    bool init() override { return initLevel(1, nullptr, LevelInput::None); }
    void update(float dt) override {
        // The base update has to come first: arrival at the signpost is dealt with there, and the
        // crash test then meets a level that may already be won. The other way round the crash
        // would have the first word.
        GameScene::update(dt);
        carCollisionStone();
    }
};

class LevelBase : public GameFixture {
  protected:
    // Reads the first label among the signpost's children. A signpost without one gives an empty
    // string, which matches no number and so fails the comparison. A level must be running, since
    // its pointer is used unchecked.
    [[nodiscard]] std::string signpostNumber() const {
        for (const auto& child : runningLevel()->getSignpost()->getChildren())
            if (const auto* label = dynamic_cast<const stage::Label*>(child.get())) return label->getString();
        return "";
    }
    [[nodiscard]] static LevelControler& levels() { return *LevelControler::shareControler(); }
    void pressAt(int finger, stage::Vec2 offset) { stage.touchDown(finger, at(offset.x, offset.y)); }
    void releaseAt(int finger, stage::Vec2 offset) { stage.touchUp(finger, at(offset.x, offset.y)); }
};

TEST_F(LevelBase, EveryLevelShowsItsOwnNumberAndRecordsItWhetherBuiltOrNot) {
    // The number is compared in three places, the board, the registry and the level itself,
    // because each could keep the previous round's value on its own.
    for (int tag = 1; tag <= 25; ++tag) {
        startLevel(tag);
        EXPECT_EQ(signpostNumber(), std::to_string(tag));
        EXPECT_EQ(levels().getCurrentLevelTag(), tag);
        EXPECT_EQ(runningLevel()->getLevelTag(), tag);
    }
}

// A level whose class is missing is played by the template under the level's number.
TEST_F(LevelBase, ASkipFromAStandInOpensTheNextAndNextGoesThere) {
    const int tag = 5;
    auto* scene = stage::Scene::create();
    scene->addChild(GameSceneTemplate::createWithTag(tag));
    // Level 5 has to be the highest one opened, or the win would neither open level 6 nor pay the
    // reward. The balance then goes 150 - 100 + 10 = 60.
    levels().setLastLevelTag(tag);
    config().setScore(150);
    stage.run(scene);
    ASSERT_EQ(signpostNumber(), std::to_string(tag));
    tapAt(kSkip.x, kSkip.y);
    stage.step();
    ASSERT_NE(shown<ModalLayer4GameWin>(), nullptr);
    EXPECT_EQ(levels().getLastLevelTag(), tag + 1);
    EXPECT_EQ(config().getScore(), 150 - 100 + 10) << "the skip is paid, the first win rewarded";

    tapAt(kNext.x, kNext.y);
    stage.step();
    stage.step();
    ASSERT_NE(runningLevel(), nullptr);
    EXPECT_EQ(runningLevel()->getLevelTag(), tag + 1);
    EXPECT_EQ(levels().getCurrentLevelTag(), tag + 1);
    EXPECT_EQ(signpostNumber(), std::to_string(tag + 1));
}

TEST_F(LevelBase, ASecondGameOverIsIgnored) {
    GameScene* level = startLevel(0);
    const int failures = config().getFailureTimes();
    // Both calls come before any frame is stepped, so the second one meets a level that has ended
    // but has not yet been drawn that way.
    level->gameOver(nullptr, nullptr);
    level->gameOver(nullptr, nullptr);
    stage.step();
    EXPECT_EQ(reported.overs.size(), 1u);
    // The counter runs downwards: one failure takes one off, and a second one counted would show
    // as failures - 2.
    EXPECT_EQ(config().getFailureTimes(), failures - 1);
    int dialogs = 0;
    // The search serves as a walk over the tree. The predicate answers false for each node, so it
    // never stops early, and the comparison adds 1 for each game over dialog it passes.
    stage.findNode([&](stage::Node* n) {
        dialogs += dynamic_cast<ModalLayer4GameOver*>(n) != nullptr;
        return false;
    });
    EXPECT_EQ(dialogs, 1);
}

TEST_F(LevelBase, AWinAndACrashInTheSameFrameTheWinStands) {
    auto* scene = stage::Scene::create();
    CrashTestLevel* level = CrashTestLevel::create();
    scene->addChild(level);
    stage.run(scene);
    // The stone in the car's way right at the signpost: arrival and crash come together.
    level->getStone()->setPosition(level->getSignpost()->getPosition() + stage::Vec2{60, -5});
    // The car stands 20 left of the signpost and the stone 60 right of it, so they are 80 apart
    // across and only 1 apart in height.
    level->getCar()->setPosition(level->getSignpost()->getPosition() + stage::Vec2{-20, -6});
    stage.step();
    // Three seconds leave room for a late game over to show itself as well as for the success
    // dialog to appear.
    runFor(3);
    EXPECT_EQ(reported.wins, std::vector<int>{1});
    EXPECT_TRUE(reported.overs.empty());
    EXPECT_NE(shown<ModalLayer4GameWin>(), nullptr);
    EXPECT_EQ(shown<ModalLayer4GameOver>(), nullptr);
    // Silence shows that the crash was not acted on at all, not merely that its dialog was held
    // back.
    EXPECT_EQ(played("collide_stone.mp3"), 0);
}

TEST_F(LevelBase, AStoneHeldWhenThePauseDialogOpensStopsFollowingTheFinger) {
    GameScene* level = startFirstLevelAndCloseGuide();
    const stage::Vec2 stone = level->getStone()->getPosition();
    stage.touchDown(1, stone);
    stage.touchMove(1, stone + stage::Vec2{0, 40});
    stage.step();
    const float lifted = level->getStone()->getPositionY();
    ASSERT_GT(lifted, stone.y);

    stage.press(stage::testkit::Key::Back);
    stage.step();
    ASSERT_NE(shown<ModalLayer4Menu>(), nullptr);
    // The finger goes 160 above the stone's home, far beyond the first 40, so a stone that still
    // followed would end clearly above the height noted before.
    stage.touchMove(1, stone + stage::Vec2{0, 160});
    stage.step();
    EXPECT_LE(level->getStone()->getPositionY(), lifted) << "the finger no longer pulls it";
    stage.touchUp(1, stone + stage::Vec2{0, 160});

    stage.press(stage::testkit::Key::Back);  // the dialog closes and the game goes on
    runFor(1.2f);
    EXPECT_FLOAT_EQ(level->getStone()->getPositionY(), stone.y) << "it fell home";
}

TEST_F(LevelBase, APanelButtonHeldWhileTheLevelIsWonFiresNothingOnRelease) {
    for (const stage::Vec2 button : {kSkip, kHint}) {
        config().setScore(150);
        LevelControler::purgeControler();
        GameScene* level = startFirstLevelAndCloseGuide();
        pressAt(1, button);
        stage.tap(level->getCar()->getPosition());
        ASSERT_TRUE(stage.runUntil([&] { return shown<ModalLayer4GameWin>() != nullptr; }, 20));
        // The balance is read once the success dialog is up, so a reward for the win is already in
        // it and only a purchase on release could change it.
        const int coins = config().getScore();
        releaseAt(1, button);
        stage.step();
        runFor(0.5f);
        EXPECT_EQ(config().getScore(), coins) << "nothing bought after the win";
        EXPECT_EQ(reported.wins.back(), 1);
        // Looks for a modal layer on show that is not the success dialog. Finding none returns
        // null.
        EXPECT_EQ(stage.findNode([](stage::Node* n) {
            return dynamic_cast<ModalLayer*>(n) && !dynamic_cast<ModalLayer4GameWin*>(n) &&
                   stage::testkit::TestStage::isShown(n);
        }),
                  nullptr)
            << "no dialog opened over the success dialog";
    }
    // One win for each of the two rounds. A skip fired by the release would have added another
    // entry.
    EXPECT_EQ(reported.wins, (std::vector<int>{1, 1}));
}

TEST_F(LevelBase, AStoneHeldWhenTheCarArrivesStillDrops) {
    GameScene* level = startFirstLevelAndCloseGuide();
    const stage::Vec2 home = level->getStone()->getPosition();
    stage.tap(level->getCar()->getPosition());
    // Take hold of the stone just before the car reaches the signpost.
    ASSERT_TRUE(stage.runUntil(
        [&] { return level->getSignpost()->getPositionX() - level->getCar()->getPositionX() < 200; }, 20));
    stage.touchDown(1, home);
    stage.touchMove(1, home + stage::Vec2{0, 60});
    stage.step();
    ASSERT_GT(level->getStone()->getPositionY(), home.y);
    // The level's pointer to its success dialog marks the win. The finger is still down at this
    // point and goes up only after the height check, so a release cannot be what dropped the
    // stone.
    ASSERT_TRUE(stage.runUntil([&] { return level->getPGameWin() != nullptr; }, 5));
    runFor(1.5f);
    EXPECT_FLOAT_EQ(level->getStone()->getPositionY(), home.y);
    stage.touchUp(1, home + stage::Vec2{0, 60});
}

}  // namespace
