// The ending: its two pages, the buttons of the closing page, the coin count and what
// it leaves behind for the level map.
#include "levels/GameSceneFinal.hpp"

#include <gtest/gtest.h>

#include <string>

#include "ScreensFixture.hpp"
#include "app/GameConfig.hpp"
#include "levels/framework/LevelControler.hpp"
#include "levels/framework/PanelLayer.hpp"
#include "menus/GuideLayer.hpp"
#include "menus/LevelSelectScene.hpp"
#include "menus/StoreLayer.hpp"
#include "stage/menu/Menu.hpp"
#include "stage/resources/SpriteFrameCache.hpp"
#include "stage/resources/Texture.hpp"
#include "stage/scene/Director.hpp"

namespace {

// Drives the ending as a player does, by taps on pictures and the back key, and reads the outcome
// from the scene, the audio, the configuration and what was reported to the shell. openEnding()
// builds a fresh scene through the level registry, and ending() looks up the screen on show again
// by type, so no test has to carry a scene pointer over a change of screen. The scene opens on its
// info layer; tests that tap a button of the closing page first tap the next-station picture,
// which swaps that layer for the more layer.
class Ending : public ScreensFixture {
  protected:
    // As level 25 hands over to it: through the level registry.
    GameSceneFinal* openEnding() {
        setLastLevel(26);
        show(LevelControler::shareControler()->getSceneByTag(26));
        return ending();
    }
    GameSceneFinal* ending() { return screenAs<GameSceneFinal>(); }
    // The buttons of the closing page.
    std::size_t closingButtons() {
        // The search starts at the more layer, so the info layer's buttons are not counted. It
        // also works while that layer is still hidden, as the counts taken straight after
        // openEnding() show. With no menu there the result is 0, which fails the comparison
        // instead of crashing.
        const stage::Node* menu =
            stage.findNode([](stage::Node* n) { return dynamic_cast<stage::Menu*>(n) != nullptr; },
                           ending()->getMoreLayer());
        return menu ? menu->getChildrenCount() : 0;
    }
};

TEST_F(Ending, IsTheLevelAfterTheLastPuzzleWithItsOwnMusicAndNoPanel) {
    openEnding();
    ASSERT_EQ(screen(), "GameSceneFinal");
    EXPECT_EQ(ending()->getLevelTag(), 26);
    EXPECT_EQ(reported.scenes.back(), "GameSceneFinal");
    EXPECT_EQ(ending()->getPanelLayer(), nullptr);
    // The getter alone could be null while a panel still hangs in the tree, so the whole stage is
    // searched as well.
    EXPECT_EQ(stage.findNode([](stage::Node* n) { return dynamic_cast<PanelLayer*>(n) != nullptr; }),
              nullptr);
    EXPECT_FALSE(showsFrame("car0.png")) << "no road";
    EXPECT_EQ(stage.audio().music(), "entireBG.mp3");
    EXPECT_TRUE(stage.audio().isMusicLooping());
    // The scene has tag 26, yet the controller must still answer 1: fetching the ending from the
    // registry does not move the current level.
    EXPECT_EQ(LevelControler::shareControler()->getCurrentLevelTag(), 1)
        << "the ending is not recorded as played";
}

TEST_F(Ending, TheNextStationButtonTurnsTheBoardIntoTheClosingPicture) {
    // Set before the scene is built, because the label is read without running any time. A
    // negative count has to reach the label with its sign.
    config().setFailureTimes(-3);
    openEnding();
    EXPECT_TRUE(stage::testkit::TestStage::isShown(ending()->getInfoLayer()));
    EXPECT_FALSE(ending()->getMoreLayer()->isVisible());
    EXPECT_TRUE(showsFrame("terminate-info_en.png"));
    EXPECT_NE(stage.findNode(
                  [](stage::Node* n) {
                      // The cast filters out nodes that are not labels. The text must match
                      // exactly, including the blank after the number.
                      const auto* label = dynamic_cast<stage::Label*>(n);
                      return label && label->getString() == "life: -3 " && label->getFontName() == "Zapfino";
                  },
                  ending()->getInfoLayer()),
              nullptr);

    tapFrame("nextStation_1_en.png");
    EXPECT_FALSE(ending()->getInfoLayer()->isVisible());
    EXPECT_TRUE(stage::testkit::TestStage::isShown(ending()->getMoreLayer()));
    // Each search is confined to the more layer, so a picture of the same name elsewhere on the
    // stage cannot satisfy it.
    for (const char* picture : {"cloud0_1.png", "cloud1.png", "cloud4.png", "carFlying1.png",
                                "street_sign.png", "rift_valley_en.png", "recommended_en.png"})
        EXPECT_TRUE(stage.findSprite(picture, ending()->getMoreLayer())) << picture;
}

TEST_F(Ending, TheClosingPageHasAMoreVersionsButtonOnlyWhenTheShellSentSome) {
    openEnding();
    EXPECT_EQ(closingButtons(), 3u) << "home, level list, badge";

    // The setting is a title and an address joined by a bar. The scene is opened again after the
    // change, and the count goes from 3 to 4.
    config().setMoreVersion("Knotwork HD|https://example.org/hd");
    openEnding();
    EXPECT_EQ(closingButtons(), 4u);
    tapFrame("nextStation_1_en.png");
    tapFrame("move-version_en.png");
    EXPECT_TRUE(reported.sent("forward"));
    // The address is looked for inside the last bridge text, so the command around it may change
    // without breaking this check.
    EXPECT_NE(reported.bridges.back().find("https://example.org/hd"), std::string::npos);
}

TEST_F(Ending, TheBadgeDoesNothing) {
    openEnding();
    tapFrame("nextStation_1_en.png");
    // Cleared only after the page has turned, so that sounds and commands from getting here do not
    // count against the badge.
    stage.audio().clearHistory();
    reported.bridges.clear();
    tapFrame("recommended_en.png");
    // Half a second gives a delayed reaction time to show before the lists are checked for being
    // empty.
    stage.runFor(0.5f);
    EXPECT_EQ(screen(), "GameSceneFinal");
    EXPECT_TRUE(stage.audio().started().empty());
    EXPECT_TRUE(reported.bridges.empty());
}

TEST_F(Ending, HomeAndTheLevelListLeave) {
    struct Case {
        const char* button;
        const char* screen;
    };
    for (const Case& c :
         {Case{"terminate-home-1.png", "MainScene"}, Case{"terminate-list-1.png", "LevelSelectScene"}}) {
        SCOPED_TRACE(c.button);
        // Each button leaves the ending, so every case needs a scene of its own.
        openEnding();
        tapFrame("nextStation_1_en.png");
        tapFrame(c.button);
        EXPECT_EQ(screen(), c.screen);
    }
}

TEST_F(Ending, LeavingFromThePauseDialogLeavesTheGameRunningWithItsMusic) {
    for (const char* button : {"pause-home-1.png", "pause-list-1.png"}) {
        SCOPED_TRACE(button);
        openEnding();
        stage.press(stage::testkit::Key::Back);
        // Without a real pause the checks after the tap would pass with nothing to undo, so the
        // test stops here if the back key did not pause.
        ASSERT_TRUE(stage::Director::shared().isPaused());
        ASSERT_TRUE(stage.audio().isMusicPaused());
        tapFrame(button);
        // The pause lives in three places: the director, the configuration flag and the music.
        // Each is checked, since undoing one does not show that the others were undone.
        EXPECT_FALSE(stage::Director::shared().isPaused());
        EXPECT_FALSE(GameConfig::shareConfig()->getIsPause());
        EXPECT_TRUE(stage.audio().isMusicPlaying());
    }
}

TEST_F(Ending, TheLevelMapShowsItsOwnBackgroundAfterTheEnding) {
    openEnding();
    stage::SpriteFrameCache& frames = stage::Director::shared().spriteFrameCache();
    // Two sheets carry a picture named background.png, and the cache answers a name from one
    // sheet. While the ending is up the name belongs to terminate_scene.plist; after leaving it
    // must belong to level_select.plist, or the map would draw the ending's picture.
    EXPECT_EQ(frames.sheetOf("background.png"), "terminate_scene.plist");
    tapFrame("nextStation_1_en.png");
    tapFrame("terminate-list-1.png");
    ASSERT_EQ(screen(), "LevelSelectScene");
    EXPECT_FALSE(frames.isSheetLoaded("terminate_scene.plist"));
    EXPECT_EQ(frames.sheetOf("background.png"), "level_select.plist");
    const stage::Sprite* backdrop = shownPicture("background.png");
    ASSERT_NE(backdrop, nullptr);
    ASSERT_NE(backdrop->getDisplayFrame(), nullptr);
    // Compares the frame the sprite really draws, not just the cache's entry: a sprite made before
    // the name changed hands would still hold the old frame.
    EXPECT_EQ(backdrop->getDisplayFrame(), frames.spriteFrameByName("background.png"));
}

TEST_F(Ending, TheCoinLabelFollowsCoinChangesThroughTheCoinSurface) {
    openEnding();
    stage::Label* coins = ending()->getScoreLabel();
    ASSERT_NE(coins, nullptr);
    EXPECT_EQ(coins->getString(), "150");
    EXPECT_EQ(coins->getPosition(), stage.center() + stage::Vec2(-387, 262)) << "English";
    config().addScore(5);  // a share, say
    // The label still reads 150 after 1.2 s and must read 155 after 1.4 s, so the new count lands
    // between those two moments.
    stage.runFor(1.2f);
    EXPECT_EQ(coins->getString(), "150");
    stage.runFor(0.2f);
    EXPECT_EQ(coins->getString(), "155");
}

TEST_F(Ending, StoreAndGuideOpenOverEitherPageAndTheStoreIsInertInHiddenMode) {
    openEnding();
    tapFrame("shopping-1.png");
    const stage::Ref<StoreLayer> opened(ending()->getStoreLayer());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->getOpenerCode(), StoreOpener::FinalLevel);
    EXPECT_EQ(opened->getZOrder(), 101);
    // The second argument limits the search to the dialog, so the tap cannot land on a back button
    // outside it.
    tapFrame("back-1.png", opened);
    EXPECT_EQ(ending()->getStoreLayer(), nullptr);

    tapFrame("nextStation_1_en.png");
    tapFrame("guide_e_1.png");
    const stage::Ref<GuideLayer> guide(ending()->getGuideLayer());
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getOpenerCode(), GuideOpener::FinalLevel);
    EXPECT_EQ(guide->getZOrder(), 101);
    tapFrame("back-1.png", guide);
    EXPECT_EQ(ending()->getGuideLayer(), nullptr);

    config().setIsHidden(true);
    openEnding();
    // Cleared after the scene is up, so music started by opening it is not taken for a sound of
    // the button.
    stage.audio().clearHistory();
    tapFrame("shopping-1.png");
    EXPECT_EQ(ending()->getStoreLayer(), nullptr);
    EXPECT_TRUE(stage.audio().started().empty()) << "not even a click";
}

TEST_F(Ending, AClosingDialogItNoLongerHoldsChangesNothingAndMakesNoSound) {
    openEnding();
    tapFrame("shopping-1.png");
    const stage::Ref<StoreLayer> opened(ending()->getStoreLayer());
    ASSERT_NE(opened, nullptr);
    tapFrame("back-1.png", opened);
    ASSERT_EQ(ending()->getStoreLayer(), nullptr);

    stage.audio().clearHistory();
    // Called directly, because after the first close there is no button left to tap. Both calls
    // find the scene holding no such dialog, and the info layer must stay on show.
    ending()->removeStore();  // a second close of the same store
    ending()->removeGuide();  // no guide was opened
    EXPECT_TRUE(stage.audio().started().empty()) << "not even a click";
    EXPECT_EQ(screen(), "GameSceneFinal");
    EXPECT_TRUE(stage::testkit::TestStage::isShown(ending()->getInfoLayer()));
}

TEST_F(Ending, FeedbackAsksTheShell) {
    openEnding();
    tapFrame("feedback-1_en.png");
    EXPECT_TRUE(reported.sent("feedback"));
}

}  // namespace
