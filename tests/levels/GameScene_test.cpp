// The level base on the template level: the road world, the arrival test, the crash
// and its damage, winning and failing, the pause dialog and navigation.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "GameFixture.hpp"
#include "app/Utils.hpp"
#include "levels/framework/GameSceneTemplate.hpp"
#include "levels/framework/LevelControler.hpp"
#include "menus/ModalLayer4GameOver.hpp"
#include "menus/ModalLayer4GameWin.hpp"
#include "menus/ModalLayer4Menu.hpp"
#include "stage/menu/MenuItemToggle.hpp"
#include "stage/resources/Texture.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Label.hpp"
#include "stage/scene/Scene.hpp"

namespace {

// Starts each test on the template level, which runs no crash test of its own in these tests: they
// call carCollisionStone themselves, while the arrival at the signpost is noticed by stepping.
class TemplateLevel : public GameFixture {
  protected:
    // Number 99 brings up the template, which records itself as tag 0. Tests that need several
    // fresh levels call startLevel again and must store the new pointer.
    void SetUp() override { level = startLevel(99); }

    // Names the texture the car shows at the moment, which is how the tests tell the damage
    // pictures apart. Without a frame or texture it gives an empty string, so a comparison fails
    // and nothing crashes.
    [[nodiscard]] std::string carPicture() const {
        const stage::SpriteFrame* frame = level->getCar()->getDisplayFrame();
        return frame && frame->getTexture() ? frame->getTexture()->getName() : "";
    }
    [[nodiscard]] bool paused() const { return stage::Director::shared().isPaused(); }

    GameScene* level = nullptr;
};

TEST_F(TemplateLevel, ShowsTheRoadWorldWithZeroOnTheSignpostAndRecordsTagZero) {
    EXPECT_EQ(reported.scenes.back(), "GameSceneTemplate");
    for (const char* frame :
         {"background.png", "cloud.png", "cloudThunder.png", "cloudRain.png", "tree0.png", "tree1.png",
          "tree2.png", "signpost.png", "stone.png", "car0.png", "groundLeft.png", "groundRight.png"})
        EXPECT_NE(stage.findSprite(frame), nullptr) << frame;
    EXPECT_EQ(level->getCar()->getPosition(), at(-316, -123));
    EXPECT_EQ(level->getStone()->getPosition(), at(69, -112));
    EXPECT_TRUE(stage.renderer().hasText("0"));
    // The label text ends in a space, which is part of what is compared.
    EXPECT_TRUE(stage.renderer().hasText("life: 0 "));
    EXPECT_EQ(LevelControler::shareControler()->getCurrentLevelTag(), 0);
    EXPECT_EQ(stage.audio().music(), "level_BG.mp3");
    EXPECT_TRUE(stage.audio().isMusicLooping());
    EXPECT_TRUE(reported.sent(R"({"group":"ad", "func":"checkAdWallScore", "attr":{}})"));
}

TEST_F(TemplateLevel, ATapOnTheCarDoesNothing) {
    stage.tap(level->getCar()->getPosition());
    runFor(1);
    EXPECT_EQ(level->getCar()->getPosition(), at(-316, -123));
    EXPECT_EQ(played("car_run.mp3"), 0);
}

TEST_F(TemplateLevel, TheCloudsSwayAtMost25UnitsEitherWay) {
    const stage::Vec2 home = at(-17, 128);
    float furthest = 0;
    for (int frame = 0; frame < 600; ++frame) {
        stage.step();
        furthest = std::max(furthest, std::fabs(level->getRainCloud()->getPositionX() - home.x));
        EXPECT_FLOAT_EQ(level->getRainCloud()->getPositionY(), home.y);
    }
    // Without this check a cloud that stands still would pass the upper limit too.
    EXPECT_GT(furthest, 0);
    // The extra 0.01 leaves room for float rounding at the end of the sway.
    EXPECT_LE(furthest, 25.01f);
}

// The car, standing still, is put down at an x distance from the signpost; the
// boxes overlap in every case, so the distance decides.
TEST_F(TemplateLevel, TheCarArrivesWithin145UnitsOfTheSignpost) {
    struct Case {
        float dx;
        bool arrives;
    };
    // Both ends count as arrived: 145 on either side wins, 146 does not.
    for (const Case c :
         {Case{-146, false}, Case{-145, true}, Case{0, true}, Case{145, true}, Case{146, false}}) {
        // An arrival ends the level, so each distance gets a new one.
        level = startLevel(0);
        stage::Sprite* car = level->getCar();
        car->setPositionX(level->getSignpost()->getPositionX() + c.dx);
        // Guards the setup: if the boxes were apart, a missing arrival would say nothing about the
        // distance.
        ASSERT_TRUE(car->boundingBox().intersectsRect(level->getSignpost()->boundingBox())) << c.dx;
        stage.step();
        EXPECT_EQ(level->getPGameWin() != nullptr, c.arrives) << c.dx;
    }
}

TEST_F(TemplateLevel, CloseInXButClearOfTheSignpostIsNoArrival) {
    // The x distance is 0, well within 145, but 200 units of height keep the boxes apart. Arrival
    // needs both conditions.
    level->getCar()->setPosition(level->getSignpost()->getPosition() + stage::Vec2(0, 200));
    stage.step();
    EXPECT_EQ(level->getPGameWin(), nullptr);
}

TEST_F(TemplateLevel, ACarDrivenIntoTheStoneCrashesAtTheFrontAndKnocksTheStone) {
    level->carForward();
    level->carForward();  // already moving: ignored
    EXPECT_EQ(played("car_run.mp3"), 1);
    bool crashed = false;
    // carCollisionStone is asked after every frame and carries out the crash itself when it first
    // returns true, so the loop stops there. The 600 frames keep a car that misses from looping
    // for ever.
    for (int frame = 0; frame < 600 && !crashed; ++frame) {
        stage.step();
        crashed = level->carCollisionStone();
    }
    ASSERT_TRUE(crashed);
    stage.step();
    EXPECT_TRUE(stage.logged("车头损坏"));
    EXPECT_EQ(carPicture(), "carCrackUp1.png");
    EXPECT_EQ(played("collide_stone.mp3"), 1);
    // One effect is left, the collision sound; the looping drive sound would make it two.
    EXPECT_EQ(stage.audio().effects().size(), 1u) << "the drive sound stopped";
    EXPECT_GT(level->getStone()->numberOfRunningActions(), 0u) << "the stone rolls away";
    const float stoneX = level->getStone()->getPositionX();

    // The second damage picture follows 0.3 s after the first; the extra frame makes sure that the
    // change has been carried out.
    runFor(0.3f + stage::testkit::TestStage::kFrame);
    EXPECT_EQ(carPicture(), "carCrackUp2.png");
    runFor(0.5f);
    // The knock moves the stone 40 units on, away from the car, and is finished by now.
    EXPECT_NEAR(level->getStone()->getPositionX(), stoneX + 40, 0.01f);
    // About 0.8 s have passed, so the failure dialog must still be waiting; the 0.6 s below take
    // it past 1.4 s.
    EXPECT_EQ(shown<ModalLayer4GameOver>(), nullptr);
    runFor(0.6f);
    EXPECT_NE(shown<ModalLayer4GameOver>(), nullptr) << "1.4 s after the crash";
    EXPECT_EQ(reported.overs, std::vector<int>{0});
    // Failures count downwards from 0, so one failure reads -1.
    EXPECT_EQ(config().getFailureTimes(), -1);
    EXPECT_EQ(played("common_ failure.mp3"), 1);
    EXPECT_EQ(stage.audio().music(), "") << "the level music stopped";
}

// The stone is put next to the standing car; the positions pick the damage.
TEST_F(TemplateLevel, TheCrashDamageFollowsWhereTheStoneHitTheCar) {
    struct Case {
        float stoneDx, stoneDy;
        const char* log;
        const char* picture;
        bool knocked;
    };
    // The x offset picks the part: 101 is the front and 100 already the body, -31 is the rear and
    // -30 still the body. On the body, a stone 10 below the car's middle gives the fracture
    // picture, one level with it or 10 above the smashed one. A front hit knocks the stone at 19
    // above but not at 20 below.
    const Case cases[] = {
        {101, 0, "车头损坏", "carCrackUp1.png", true},    {101, 19, "车头损坏", "carCrackUp1.png", true},
        {101, -20, "车头损坏", "carCrackUp1.png", false}, {100, 0, "车身损坏", "carSmash1.png", false},
        {-31, 0, "车尾损坏", "carCrackUp3.png", false},   {-30, 0, "车身损坏", "carSmash1.png", false},
        {0, -10, "车身损坏", "carFracture1.png", false},  {0, 10, "车身损坏", "carSmash1.png", false},
    };
    for (const Case& c : cases) {
        level = startLevel(0);
        // Several cases expect the same message, so an earlier case's log must not answer for this
        // one.
        stage.clearLog();
        level->getStone()->setPosition(level->getCar()->getPosition() + stage::Vec2(c.stoneDx, c.stoneDy));
        ASSERT_TRUE(level->carCollisionStone()) << c.stoneDx << "," << c.stoneDy;
        stage.step();
        EXPECT_TRUE(stage.logged(c.log)) << c.stoneDx << "," << c.stoneDy;
        EXPECT_EQ(carPicture(), c.picture) << c.stoneDx << "," << c.stoneDy;
        EXPECT_EQ(level->getStone()->numberOfRunningActions() > 0, c.knocked)
            << c.stoneDx << "," << c.stoneDy;
    }
}

// A level may knock the stone away from a front hit further above or below the car.
TEST_F(TemplateLevel, AFrontHitKnocksTheStoneWithinTheLevelsKnockHeight) {
    struct Case {
        float stoneDy, knockHeight;
        bool knocked;
    };
    // The knock height itself is excluded: with 75, a stone 74.9 above is knocked and one 75 above
    // is not. At 70 the default height is too small, though the front damage is the same.
    const Case cases[] = {
        {70, GameScene::kKnockHeight, false}, {70, 75, true}, {74.9f, 75, true}, {75, 75, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.stoneDy << " above, knock height " << c.knockHeight);
        level = startLevel(0);
        level->getStone()->setPosition(level->getCar()->getPosition() + stage::Vec2(101, c.stoneDy));
        ASSERT_TRUE(level->carCollisionStone(c.knockHeight));
        EXPECT_TRUE(stage.logged("车头损坏"));
        EXPECT_EQ(level->getStone()->numberOfRunningActions() > 0, c.knocked);
    }
}

TEST_F(TemplateLevel, AStoneThatMayNotRollStaysWhereTheCarHitIt) {
    const stage::Vec2 stoneAt = level->getCar()->getPosition() + stage::Vec2(101, 0);
    level->getStone()->setPosition(stoneAt);
    // kNeverKnock takes the knock height's place and switches off the stone's roll alone; the
    // crash and its pictures go on as usual.
    ASSERT_TRUE(level->carCollisionStone(GameScene::kNeverKnock));
    // Long enough for a roll to show, and past the 0.3 s after which the second damage picture
    // replaces the first.
    runFor(1);
    EXPECT_EQ(level->getStone()->getPosition(), stoneAt);
    EXPECT_EQ(carPicture(), "carCrackUp2.png") << "the front damage all the same";
}

TEST_F(TemplateLevel, NoCrashWhileTheBoxesAreApart) {
    level->getStone()->setPosition(level->getCar()->getPosition() + stage::Vec2(200, 0));
    EXPECT_FALSE(level->carCollisionStone());
    EXPECT_EQ(played("collide_stone.mp3"), 0);
}

// The forgiving crash test shrinks both boxes by the given fractions a side: with 20 %
// the stone must reach 20 % of its width plus 20 % of the car's hit box deep.
TEST_F(TemplateLevel, AForgivingCrashTestNeedsADeeperOverlap) {
    struct Case {
        float overlap;  // how far the stone's box reaches into the car's hit box
        bool standard, forgiving;
    };
    // Measured once and used for all the levels started below, which works because the car starts
    // at the same place in each.
    const stage::Rect hit = level->carHitBox();
    const float w = level->getStone()->getContentSize().width;
    // Shrinking moves the stone's left edge right by 0.2 of its width and the car's right edge
    // left by 0.2 of the hit box. The two edges meet when the overlap equals the sum; the cases
    // lie one unit to either side.
    const float deep = 0.2f * w + 0.2f * hit.size.width;
    const Case cases[] = {
        {0.06f * w, false, false},
        {0.1f * w, true, false},
        {deep - 1, true, false},
        {deep + 1, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overlap);
        for (const bool forgiving : {false, true}) {
            level = startLevel(99);
            // A sprite's position is its middle, so adding half the width puts the stone's left
            // edge exactly c.overlap inside the hit box's right edge.
            level->getStone()->setPosition({hit.getMaxX() - c.overlap + w / 2, hit.getMidY()});
            const bool crashed =
                forgiving ? level->carCollisionStone(GameScene::kKnockHeight, {0.2f, 0.2f}, {0.2f, 0.2f})
                          : level->carCollisionStone();
            // The standard test also trims the stone's margin: an overlap of 0.06 of its width is
            // no crash, 0.1 is one.
            EXPECT_EQ(crashed, forgiving ? c.forgiving : c.standard)
                << (forgiving ? "forgiving" : "standard");
        }
    }
}

// A level may test with thinner boxes (the tunnel's car passes under the stone): the
// same crash follows when they meet, none when they do not.
TEST_F(TemplateLevel, ACrashTestWithThinnerBoxesSparesAStoneJustAboveTheRoof) {
    struct Case {
        stage::Vec2 stoneAt;  // from the car
        bool thin;
        bool crashes;
    };
    // Fractions taken off each side: 2 % of the width but 30 % of the height. The boxes get much
    // flatter and hardly shorter, so a stone 110 above is spared while one 150 ahead is still hit.
    const stage::Vec2 thin{0.02f, 0.3f};
    const Case cases[] = {
        {{0, 110}, false, true},
        {{0, 110}, true, false},
        {{150, 0}, false, true},
        {{150, 0}, true, true},
    };
    for (const Case& c : cases) {
        level = startLevel(0);
        stage.clearLog();
        level->getStone()->setPosition(level->getCar()->getPosition() + c.stoneAt);
        const bool crashed = c.thin ? level->carCollisionStone(GameScene::kKnockHeight, thin, thin)
                                    : level->carCollisionStone();
        EXPECT_EQ(crashed, c.crashes) << c.stoneAt.x << "," << c.stoneAt.y << (c.thin ? " thin" : "");
        // The failure dialog comes 1.4 s after a crash, so by now it is either up or not coming.
        runFor(1.5f);
        EXPECT_EQ(shown<ModalLayer4GameOver>() != nullptr, c.crashes);
        // Just the stone straight ahead is a front hit. The one above the car's middle crashes
        // too, but damages another part.
        if (c.crashes && c.stoneAt.y == 0) {
            EXPECT_TRUE(stage.logged("车头损坏"));
        }
    }
}

TEST_F(TemplateLevel, CarIntersectsIgnoresTheOuterEightPercentOfTheSprite) {
    stage::Sprite* stone = level->getStone();
    const stage::Rect hit = level->carHitBox();
    const float w = stone->getContentSize().width;
    // The stone's left edge just past the hit box's right edge by 5 % of its width: only
    // its outer margin overlaps.
    stone->setPosition({hit.getMaxX() - 0.05f * w + w / 2, hit.getMidY()});
    // Shows that the whole boxes do overlap, so the margin alone explains the miss on the next
    // line.
    EXPECT_TRUE(stone->boundingBox().intersectsRect(hit));
    EXPECT_FALSE(level->carIntersects(stone));
    // At 10 % the stone reaches past its 8 % margin by 2 % of its width, which is enough.
    stone->setPositionX(hit.getMaxX() - 0.10f * w + w / 2);
    EXPECT_TRUE(level->carIntersects(stone));
}

TEST_F(TemplateLevel, WinningAgainOrFailingAfterAWinChangesNothing) {
    // The first result settles the level. The second win must not report or pay again, and the
    // failure must not count or open its dialog.
    level->gameWin(nullptr, nullptr);
    level->gameWin(nullptr, nullptr);
    level->gameOver(nullptr, nullptr);
    stage.step();
    EXPECT_EQ(reported.wins, std::vector<int>{0});
    EXPECT_TRUE(reported.overs.empty());
    EXPECT_EQ(shown<ModalLayer4GameOver>(), nullptr);
    EXPECT_EQ(config().getFailureTimes(), 0);
    // The fixture starts with a score of 150, so this means that nothing was paid.
    EXPECT_EQ(config().getScore(), 150) << "tag 0 is never the highest opened level";
    EXPECT_EQ(LevelControler::shareControler()->getLastLevelTag(), 1);
}

// Winning pays only for the highest opened level; the first time.
TEST_F(GameFixture, TheFirstWinOfTheHighestOpenedLevelPaysTenCoinsAndOpensTheNext) {
    startFirstLevelAndCloseGuide()->gameWin(nullptr, nullptr);
    // The starting 150 plus 10 coins.
    EXPECT_EQ(config().getScore(), 160);
    EXPECT_EQ(LevelControler::shareControler()->getLastLevelTag(), 2);
    // The opened level is also written to the settings, not just held in the controller.
    EXPECT_EQ(settings.getIntegerForKey("key_last_level", 0), 2);
    EXPECT_TRUE(reported.sent(R"({"group":"umeng", "func":"pass", "attr":{"tag":1}})"));
    EXPECT_FALSE(stage.logged("游戏中，过关弹出好评")) << "level 1 is no multiple of 3";

    // Replay from the success dialog and win again: nothing more.
    stage.step();
    // The replay button of the success dialog. The step before lets the dialog appear and the one
    // after lets the scene change.
    tapAt(-15, 50);
    stage.step();
    GameScene* again = startFirstLevelAndCloseGuide();
    ASSERT_NE(again, nullptr);
    // Drops the first win's messages; otherwise its "pass" would be found again below.
    reported.bridges.clear();
    again->gameWin(nullptr, nullptr);
    EXPECT_EQ(config().getScore(), 160);
    EXPECT_EQ(LevelControler::shareControler()->getLastLevelTag(), 2);
    EXPECT_FALSE(reported.sent(R"({"group":"umeng", "func":"pass", "attr":{"tag":1}})"));
}

TEST_F(GameFixture, WinningAnOlderLevelLeavesTheProgressAlone) {
    // With level 9 as the highest opened, a win on level 1 is an old one: no coins, and the record
    // is not set back to 2.
    LevelControler::shareControler()->setLastLevelTag(9);
    startFirstLevelAndCloseGuide()->gameWin(nullptr, nullptr);
    EXPECT_EQ(config().getScore(), 150);
    EXPECT_EQ(LevelControler::shareControler()->getLastLevelTag(), 9);
}

TEST_F(GameFixture, ATemplateWinAsksForAGoodCommentUnlessTheRatingIsDone) {
    for (const bool done : {false, true}) {
        // Set before the level starts, and the log is cleared so that the request from the first
        // round does not count in the second.
        config().setIsCommentFinish(done);
        stage.clearLog();
        startLevel(0)->gameWin(nullptr, nullptr);
        EXPECT_EQ(stage.logged("游戏中，过关弹出好评"), !done) << "tag 0 is a multiple of 3";
    }
}

TEST_F(GameFixture, TheLifeLabelCountsTheFailures) {
    // Set before the level is built, because the label is checked without a further step. The
    // count is shown with its minus sign.
    config().setFailureTimes(-3);
    startLevel(0);
    EXPECT_TRUE(stage.renderer().hasText("life: -3 "));
}

TEST_F(GameFixture, TheTitleCardShowsTheLevelsSceneTextInTheChosenLanguage) {
    for (const bool chinese : {false, true}) {
        setChinese(chinese);
        // Looked up after the language is set, so the expected text changes with it.
        const std::string title = Utils::getString("Level_DifferentLayer", "scene");
        // An empty title would make the text search below meaningless.
        ASSERT_FALSE(title.empty());
        startLevel(1);
        EXPECT_TRUE(stage.renderer().hasText(title)) << chinese;
        EXPECT_NE(stage.findSprite("tip-bg.png"), nullptr);
    }
}

// --- the pause dialog --------------------------------------------------------------

struct PauseOpener {
    const char* name;
    void (*open)(GameFixture& f, stage::testkit::TestStage& s);
};

// Takes the template level's setup and adds the opener as parameter, so the whole test runs once
// for each opener.
class PauseDialog : public TemplateLevel, public ::testing::WithParamInterface<PauseOpener> {};

TEST_P(PauseDialog, PausesTheGameAndTheSoundUntilItCloses) {
    // The car has to be driving, so that there is a drive sound to pause and a movement to freeze
    // and resume.
    level->carForward();
    stage.step();
    GetParam().open(*this, stage);
    stage.step();
    ASSERT_NE(shown<ModalLayer4Menu>(), nullptr);
    EXPECT_TRUE(paused());
    EXPECT_TRUE(config().getIsPause());
    EXPECT_TRUE(level->getMenuIsShow());
    EXPECT_TRUE(stage.audio().isMusicPaused());
    for (const auto& [id, effect] : stage.audio().effects()) EXPECT_TRUE(effect.paused) << effect.file;
    const stage::Vec2 carAt = level->getCar()->getPosition();
    runFor(1);
    EXPECT_EQ(level->getCar()->getPosition(), carAt) << "the world stands still";

    // Unlike the back key, the menu key does not close an open dialog.
    stage.press(stage::testkit::Key::Menu);  // already open: nothing
    stage.step();
    tapAt(-124, -111);  // back to the game
    stage.step();
    EXPECT_EQ(shown<ModalLayer4Menu>(), nullptr);
    EXPECT_EQ(level->getMenuLayer(), nullptr);
    EXPECT_FALSE(paused());
    EXPECT_FALSE(config().getIsPause());
    EXPECT_FALSE(stage.audio().isMusicPaused());
    // The drive sound goes on after the pause; the car does not have to be started again.
    EXPECT_TRUE(stage.audio().isEffectPlaying("car_run.mp3"));
    runFor(0.5f);
    EXPECT_GT(level->getCar()->getPositionX(), carAt.x);
}

INSTANTIATE_TEST_SUITE_P(FromEveryOpener, PauseDialog,
                         ::testing::Values(PauseOpener{"BackKey",
                                                       [](GameFixture&, stage::testkit::TestStage& s) {
                                                           s.press(stage::testkit::Key::Back);
                                                       }},
                                           PauseOpener{"MenuKey",
                                                       [](GameFixture&, stage::testkit::TestStage& s) {
                                                           s.press(stage::testkit::Key::Menu);
                                                       }},
                                           PauseOpener{"PauseButton",
                                                       [](GameFixture&, stage::testkit::TestStage& s) {
                                                           // The pause button's place, measured from the middle
                                                           // of the screen.
                                                           s.tap(s.center() + stage::Vec2(359, 195));
                                                       }}),
                         [](const auto& p) { return std::string(p.param.name); });

TEST_F(TemplateLevel, TheBackKeyTogglesThePauseDialog) {
    stage.press(stage::testkit::Key::Back);
    stage.step();
    EXPECT_NE(shown<ModalLayer4Menu>(), nullptr);
    stage.press(stage::testkit::Key::Back);
    stage.step();
    EXPECT_EQ(shown<ModalLayer4Menu>(), nullptr);
    EXPECT_FALSE(paused());
}

TEST_F(TemplateLevel, KeysDoNothingOnceTheLevelHasEnded) {
    // Ended by a win, with no step before the keys: they are ignored from the moment of the win,
    // not once its dialog is showing.
    level->gameWin(nullptr, nullptr);
    stage.press(stage::testkit::Key::Back);
    stage.press(stage::testkit::Key::Menu);
    stage.step();
    EXPECT_EQ(shown<ModalLayer4Menu>(), nullptr);
    EXPECT_FALSE(paused());
}

TEST_F(TemplateLevel, SwitchingTheSoundOffAndOnInThePauseDialog) {
    stage.press(stage::testkit::Key::Back);
    stage.step();
    // The static_cast is sound because the search accepts nothing but toggles; a failed search
    // gives null, which the next line catches.
    auto* toggle = static_cast<stage::MenuItemToggle*>(
        stage.findNode([](stage::Node* n) { return dynamic_cast<stage::MenuItemToggle*>(n) != nullptr; }));
    ASSERT_NE(toggle, nullptr);
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);

    // Opening the dialog may have clicked already, so the clicks are counted from here.
    const int clicks = played("common_click.mp3");
    // One button switches effects and music together. Index 0 of the toggle is sound on, index 1
    // is muted.
    tapAt(152, 10);
    EXPECT_TRUE(config().getIsMute4Effect());
    EXPECT_TRUE(config().getIsMute4BackgroundMusic());
    // The default is the opposite of the expected value, here and after the second tap, so a key
    // that was never saved fails the check.
    EXPECT_TRUE(settings.getBoolForKey("key_b_effect", false));
    EXPECT_TRUE(settings.getBoolForKey("key_b_background_music", false));
    EXPECT_EQ(toggle->getSelectedIndex(), 1u);
    EXPECT_EQ(played("common_click.mp3"), clicks) << "muted: the click is silent";

    tapAt(152, 10);
    EXPECT_FALSE(config().getIsMute4Effect());
    EXPECT_FALSE(settings.getBoolForKey("key_b_background_music", true));
    EXPECT_EQ(toggle->getSelectedIndex(), 0u);
    EXPECT_EQ(played("common_click.mp3"), clicks + 1) << "the click says the sound is back";
    EXPECT_TRUE(stage.audio().isMusicPaused()) << "the music waits for the dialog to close";
    stage.press(stage::testkit::Key::Back);
    // Checked without a step: closing the dialog resumes the music at once.
    EXPECT_FALSE(stage.audio().isMusicPaused());
}

TEST_F(TemplateLevel, WithTheSoundOffTheDialogOpensCrossedOutAndClosingKeepsSilence) {
    // Muted before the dialog opens, as the picture it shows at first depends on these settings.
    config().setIsMute4Effect(true);
    config().setIsMute4BackgroundMusic(true);
    stage.press(stage::testkit::Key::Back);
    stage.step();
    EXPECT_TRUE(drewFrame("pause-close-music.png"));
    stage.press(stage::testkit::Key::Back);
    // Closing the dialog would normally resume the music; the mute setting keeps it paused.
    EXPECT_TRUE(stage.audio().isMusicPaused());
}

// --- navigation -----------------------------------------------------------------------

TEST_F(GameFixture, TheDialogsNavigateThroughTheRegistry) {
    struct Case {
        const char* name;
        void (*open)(GameScene*);
        float dx, dy;
        const char* next;
    };
    // Each case opens one dialog on level 1, taps the button at dx, dy from the middle of the
    // screen and names the class that has to come next. Level 1 is GameSceneDifferentLayer, so
    // both replays expect that name.
    const Case cases[] = {
        {"success: next", [](GameScene* l) { l->gameWin(nullptr, nullptr); }, 84, 50,
         LevelControler::levelClassName(2)},
        {"success: replay", [](GameScene* l) { l->gameWin(nullptr, nullptr); }, -15, 50,
         "GameSceneDifferentLayer"},
        {"success: level list", [](GameScene* l) { l->gameWin(nullptr, nullptr); }, -114, 50,
         "LevelSelectScene"},
        {"failure: replay", [](GameScene* l) { l->gameOver(nullptr, nullptr); }, 37, 50,
         "GameSceneDifferentLayer"},
        {"failure: level list", [](GameScene* l) { l->gameOver(nullptr, nullptr); }, -104, 50,
         "LevelSelectScene"},
        {"pause: home", [](GameScene* l) { l->showMenu(); }, -63, 10, "MainScene"},
        {"pause: level list", [](GameScene* l) { l->showMenu(); }, 45, 10, "LevelSelectScene"},
    };
    for (const Case& c : cases) {
        // A new level 1 for each case, since the tap before has led to another scene.
        c.open(startFirstLevelAndCloseGuide());
        stage.step();
        tapAt(c.dx, c.dy);
        stage.step();
        stage.step();
        const stage::Scene* scene = stage::Director::shared().getRunningScene();
        // The class is read from the scene's first child, so an empty scene has to stop the test
        // before front() is called.
        ASSERT_FALSE(scene->getChildren().empty()) << c.name;
        EXPECT_EQ(stage::className(*scene->getChildren().front()), c.next) << c.name;
        // The pause cases leave with the game stopped; if the pause were not lifted on the way
        // out, the next scene would stand still.
        EXPECT_FALSE(stage::Director::shared().isPaused()) << c.name;
        EXPECT_FALSE(config().getIsPause()) << c.name;
    }
    // The log is not cleared between the cases, so one look at the end covers them all.
    EXPECT_TRUE(stage.logged("GameScene::gotoNextLevelScene 下一关"));
    EXPECT_TRUE(stage.logged("GameScene::gotoHomeScene 首页"));
    EXPECT_TRUE(stage.logged("GameScene::gotoLevelSelectScene 关卡选择"));
}

TEST_F(GameFixture, TheNextLevelIsRecordedBeforeItIsBuilt) {
    GameScene* first = startFirstLevelAndCloseGuide();
    first->gameWin(nullptr, nullptr);
    // Called directly and checked with no step after it: the tag must already be 2 when the call
    // returns, not when the new scene comes up.
    first->gotoNextLevelScene();
    EXPECT_EQ(LevelControler::shareControler()->getCurrentLevelTag(), 2);
}

}  // namespace
