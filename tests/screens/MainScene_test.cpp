// The title screen: its buttons, the sound switch, the back key and the store it opens.
#include "menus/MainScene.hpp"

#include <gtest/gtest.h>

#include "ScreensFixture.hpp"
#include "menus/GuideLayer.hpp"
#include "menus/ShareLayer.hpp"
#include "menus/StoreLayer.hpp"
#include "stage/menu/MenuItem.hpp"
#include "stage/resources/SpriteFrameCache.hpp"
#include "stage/scene/Director.hpp"

namespace {

using stage::testkit::Key;

// Checks the title screen through its buttons and keys, and reads the result from the screen on
// show, the audio history, the configuration and the commands sent to the shell. Settings are made
// before launch() or before MainScene::scene() is shown, so the screen is built with them. The
// audio history runs on through a test, which is why clicks() is either compared with an earlier
// count or read as a total since the launch.
class TitleScreen : public ScreensFixture {
  protected:
    MainScene* title() { return screenAs<MainScene>(); }
    int clicks() {
        int n = 0;
        // Each comparison adds 1 or 0, so music and other sounds in the history leave the count
        // alone.
        for (const std::string& file : stage.audio().started()) n += file == "common_click.mp3";
        return n;
    }
};

TEST_F(TitleScreen, IsTheFirstScreenOfANewPlayerWithItsMusicAndCoins) {
    launch();
    ASSERT_EQ(screen(), "MainScene");
    // The whole list is compared, so the title screen must be reported once and nothing else
    // before or after it.
    EXPECT_EQ(reported.scenes, std::vector<std::string>{"MainScene"});
    EXPECT_EQ(stage.audio().music(), "entireBG.mp3");
    EXPECT_TRUE(stage.audio().isMusicPlaying());
    EXPECT_TRUE(stage.audio().isMusicLooping());
    ASSERT_NE(title()->getScore(), nullptr);
    EXPECT_EQ(title()->getScore()->getString(), "150");
    // Being held is not enough: the share layer must also be a child of the title screen, or it
    // would not be drawn with it.
    EXPECT_TRUE(title()->getShareLayer() && title()->getShareLayer()->getParent() == title());
}

TEST_F(TitleScreen, ButtonsLeadToTheirScreensOrAskTheShell) {
    struct Case {
        const char* button;
        const char* screen;   // the screen that follows, or the title screen itself
        const char* command;  // the bridge command sent, if any
    };
    const Case cases[] = {
        {"play-1.png", "LevelSelectScene", nullptr},
        {"information-1.png", "AboutScene", nullptr},
        {"comment-1.png", "MainScene", "comment"},
        {"feedback-1_en.png", "MainScene", "feedback"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        // A fresh title screen for each case, because the button before may have led to another
        // screen.
        show(MainScene::scene());
        reported.bridges.clear();
        // The history is not cleared between cases, so the click is measured as a difference of
        // one.
        const int before = clicks();
        tapFrame(c.button);
        EXPECT_EQ(screen(), c.screen);
        EXPECT_EQ(clicks(), before + 1);
        if (c.command) {
            EXPECT_TRUE(reported.sent(c.command));
        }
    }
}

TEST_F(TitleScreen, FeedbackAndTheCoinCountFollowTheLanguage) {
    struct Case {
        bool chinese;
        bool hidden;
        const char* feedback;
        float coinsDy;
    };
    // The count stands 6 units higher, at 268 instead of 262, only in Chinese with hidden mode
    // off. Chinese in hidden mode uses the same height as English.
    const Case cases[] = {
        {true, false, "feedback-1.png", 268},
        {true, true, "feedback-1.png", 262},
        {false, false, "feedback-1_en.png", 262},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.feedback);
        setChinese(c.chinese);
        config().setIsHidden(c.hidden);
        show(MainScene::scene());
        EXPECT_NE(itemShowing(c.feedback), nullptr);
        EXPECT_EQ(title()->getScore()->getPosition(), stage.center() + stage::Vec2(-387, c.coinsDy));
        EXPECT_EQ(title()->getScore()->getFontName(), c.chinese ? "fzktjt.ttf" : "arialroundedbold.ttf");
    }
}

TEST_F(TitleScreen, MutingPausesTheTitleMusicAtOnceAndUnmutingResumesIt) {
    launch();
    // The switch shows its state by its picture: music.png while the sound is on, close-music.png
    // while it is off. Finding the other picture afterwards proves that it turned.
    tapFrame("music.png");
    EXPECT_TRUE(config().getIsMute4Effect());
    EXPECT_TRUE(config().getIsMute4BackgroundMusic());
    // Reads the store, not the configuration object. The default is false, so a key that was never
    // written fails the check.
    EXPECT_TRUE(store.getBoolForKey(GameConfig::kKeyMuteEffect, false)) << "stored at once";
    EXPECT_TRUE(store.getBoolForKey(GameConfig::kKeyMuteMusic, false));
    EXPECT_TRUE(stage.audio().isMusicPaused());
    EXPECT_NE(itemShowing("close-music.png"), nullptr);
    EXPECT_EQ(clicks(), 0) << "the switch that silences the game makes no click";

    // A pause left behind by a level's pause dialog is undone too.
    config().setIsPause(true);
    // The director and the flag are set by hand to mimic the leftover pause. The switch must still
    // take the tap in that state and then clear both.
    stage::Director::shared().pause();
    tapFrame("close-music.png");
    EXPECT_FALSE(config().getIsMute4Effect());
    EXPECT_FALSE(config().getIsMute4BackgroundMusic());
    EXPECT_FALSE(config().getIsPause());
    EXPECT_FALSE(stage::Director::shared().isPaused());
    EXPECT_TRUE(stage.audio().isMusicPlaying());
    // The count was 0 after muting and the history was not cleared, so this one click comes from
    // switching the sound on.
    EXPECT_EQ(clicks(), 1) << "switching the sound on is heard";
    EXPECT_NE(itemShowing("music.png"), nullptr);
}

TEST_F(TitleScreen, TheSoundSwitchShowsTheStoredStateAndObeysIt) {
    // Stored before the launch, so the switch must come up in its muted form without having been
    // tapped.
    config().setIsMute4Effect(true);
    config().setIsMute4BackgroundMusic(true);
    launch();
    EXPECT_NE(itemShowing("close-music.png"), nullptr);
    EXPECT_FALSE(stage.audio().isMusicPlaying()) << "the title music waits, paused, for the sound to come on";
    tapFrame("close-music.png");
    EXPECT_FALSE(config().getIsMute4Effect());
    EXPECT_TRUE(stage.audio().isMusicPlaying());
    EXPECT_EQ(stage.audio().music(), "entireBG.mp3");
}

TEST_F(TitleScreen, TheBackKeyEndsTheApplicationAndTheMenuKeyDoesNothing) {
    launch();
    // The menu key goes first, since the back key ends the application and leaves nothing more to
    // test.
    stage.press(Key::Menu);
    stage.step();
    EXPECT_FALSE(stage::Director::shared().hasEnded());
    EXPECT_EQ(screen(), "MainScene");
    stage.press(Key::Back);
    EXPECT_TRUE(stage::Director::shared().hasEnded());
}

TEST_F(TitleScreen, TheAdsItemOpensTheRemoveAdsStoreUntilAdsAreOffThenTheVideoStore) {
    struct Case {
        bool adsRemoved;
        const char* button;
        int tag;
        bool removeAdsForm;
    };
    // The tag is the opener code as a number: 10 opens the remove-ads form, 1 the ordinary store.
    // It is checked on the button and again on the opened store.
    const Case cases[] = {
        {false, "AD_en_03.png", 10, true},
        {true, "add_coin_en.png", 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        config().setIsRemoveAD(c.adsRemoved);
        show(MainScene::scene());
        stage::MenuItem* ads = itemShowing(c.button);
        ASSERT_NE(ads, nullptr);
        EXPECT_EQ(ads->getTag(), c.tag);
        tapNode(ads);
        // Held by a Ref because the store is read again after it has closed, when the title screen
        // no longer keeps it.
        const stage::Ref<StoreLayer> opened(title()->getStoreLayer());
        ASSERT_NE(opened, nullptr);
        EXPECT_EQ(static_cast<int>(opened->getOpenerCode()), c.tag);
        EXPECT_EQ(opened->isRemoveAdsForm(), c.removeAdsForm);
        EXPECT_EQ(opened->getParent(), title());
        EXPECT_EQ(opened->getZOrder(), 2000);

        tapFrame("back-1.png");  // the store's close button
        EXPECT_EQ(title()->getStoreLayer(), nullptr);
        // The getter above shows only that the title screen let go of the store; an empty parent
        // shows that it has also left the stage.
        EXPECT_EQ(opened->getParent(), nullptr);
    }
}

TEST_F(TitleScreen, TheShoppingButtonOpensTheVideoStore) {
    launch();
    stage::MenuItem* shopping = itemShowing("shopping-1.png");
    ASSERT_NE(shopping, nullptr);
    // The same tag as the add-coins button has once ads are removed, so both lead to the ordinary
    // form.
    EXPECT_EQ(shopping->getTag(), 1);
    tapNode(shopping);
    ASSERT_NE(title()->getStoreLayer(), nullptr);
    EXPECT_EQ(title()->getStoreLayer()->getOpenerCode(), StoreOpener::MainScene);
    EXPECT_FALSE(title()->getStoreLayer()->isRemoveAdsForm());
}

TEST_F(TitleScreen, HiddenModeOffersTheGuideInsteadOfAdsAndAnInertShoppingButton) {
    config().setIsHidden(true);
    launch();
    // Both forms of the ads item are looked for, so hidden mode must drop the item and not merely
    // change its picture.
    EXPECT_EQ(itemShowing("AD_en_03.png"), nullptr);
    EXPECT_EQ(itemShowing("add_coin_en.png"), nullptr);

    // Taken just before the tap, so that equality afterwards means the inert button made no click
    // of its own.
    const int before = clicks();
    tapFrame("shopping-1.png");
    EXPECT_EQ(title()->getStoreLayer(), nullptr);
    EXPECT_EQ(clicks(), before) << "not even a click";

    stage::MenuItem* guide = itemShowing("guide_e_1.png");
    ASSERT_NE(guide, nullptr);
    EXPECT_FLOAT_EQ(guide->getScaleX(), 1.04f);
    tapNode(guide);
    const stage::Ref<GuideLayer> opened(title()->getGuideLayer());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->getOpenerCode(), GuideOpener::MainScene);
    EXPECT_EQ(opened->getZOrder(), 101);
    tapFrame("back-1.png");  // the guide's back button
    EXPECT_EQ(title()->getGuideLayer(), nullptr);
    EXPECT_EQ(opened->getParent(), nullptr);
}

TEST_F(TitleScreen, ShowsItsOwnBackdropNotTheLevelMaps) {
    launch();
    // The map's sheet stays loaded for the whole run; a backdrop of the same name
    // from it would be the one drawn.
    EXPECT_NE(stage::Director::shared().spriteFrameCache().sheetOf("background.png"), "level_select.plist");
}

TEST_F(TitleScreen, ItsSheetIsLoadedOnlyWhileItIsOnTheStage) {
    launch();
    stage::SpriteFrameCache& frames = stage::Director::shared().spriteFrameCache();
    // Checked before leaving as well, since the later check would pass for a sheet that was never
    // loaded.
    EXPECT_TRUE(frames.isSheetLoaded("main_scene.plist"));
    tapFrame("play-1.png");
    EXPECT_FALSE(frames.isSheetLoaded("main_scene.plist"));
}

}  // namespace
