// The about screen: its tools, the dialogs it opens and the way back.
#include "menus/AboutScene.hpp"

#include <gtest/gtest.h>

#include "ScreensFixture.hpp"
#include "menus/GuideLayer.hpp"
#include "menus/ShareLayer.hpp"
#include "menus/StoreLayer.hpp"
#include "stage/resources/SpriteFrameCache.hpp"
#include "stage/scene/Director.hpp"

namespace {

using stage::testkit::Key;

// Drives the about screen the way a player does: openAbout launches the game and taps the
// information button, and the tests then tap pictures by frame name and read the result back. The
// screen is looked up afresh through about() at each use, so no pointer to it is held across a
// change of screen.
class About : public ScreensFixture {
  protected:
    AboutScene* openAbout() {
        launch();
        tapFrame("information-1.png");
        return about();
    }
    AboutScene* about() { return screenAs<AboutScene>(); }
};

TEST_F(About, ShowsTheCreditsAndTheGuideButNoAdsButton) {
    openAbout();
    ASSERT_EQ(screen(), "AboutScene");
    EXPECT_TRUE(showsFrame("staffs_en.png")) << "the English board";
    EXPECT_TRUE(showsFrame("about-1.png"));
    EXPECT_EQ(itemShowing("AD_en_03.png"), nullptr);
    stage::MenuItem* guide = itemShowing("guide_e_1.png");
    ASSERT_NE(guide, nullptr);
    EXPECT_FLOAT_EQ(guide->getScaleX(), 1.06f);
    EXPECT_EQ(about()->getScore()->getString(), "150");
    EXPECT_TRUE(about()->getShareLayer() && about()->getShareLayer()->getZOrder() == 100);
}

TEST_F(About, OpensTheGuideAndTheStoreBetweenTheShareBarAndTheCoinSurface) {
    openAbout();
    tapFrame("guide_e_1.png");
    // The Ref keeps the dialog alive once the screen lets go of it, so its parent can still be
    // read after the back button closed it.
    const stage::Ref<GuideLayer> guide(about()->getGuideLayer());
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->getOpenerCode(), GuideOpener::AboutScene);
    // One above the share layer's 100, so the dialog is drawn over the share bar.
    EXPECT_EQ(guide->getZOrder(), 101);
    tapFrame("back-1.png", guide);
    EXPECT_EQ(about()->getGuideLayer(), nullptr);
    EXPECT_EQ(guide->getParent(), nullptr);

    tapFrame("shopping-1.png");
    const stage::Ref<StoreLayer> opened(about()->getStoreLayer());
    ASSERT_NE(opened, nullptr);
    EXPECT_EQ(opened->getOpenerCode(), StoreOpener::AboutScene);
    EXPECT_FALSE(opened->isRemoveAdsForm());
    EXPECT_EQ(opened->getZOrder(), 101);
    tapFrame("back-1.png", opened);
    EXPECT_EQ(about()->getStoreLayer(), nullptr);
    EXPECT_EQ(screen(), "AboutScene");
}

TEST_F(About, TheShoppingButtonIsInertInHiddenMode) {
    // Set before the screen is opened, so the screen is built with the flag already on.
    config().setIsHidden(true);
    openAbout();
    // Drops the sounds of the launch and of the information button; an empty list afterwards means
    // that the shopping tap itself made no click.
    stage.audio().clearHistory();
    tapFrame("shopping-1.png");
    EXPECT_EQ(about()->getStoreLayer(), nullptr);
    EXPECT_TRUE(stage.audio().started().empty());
}

TEST_F(About, FeedbackAsksTheShell) {
    openAbout();
    tapFrame("feedback-1_en.png");
    EXPECT_TRUE(reported.sent("feedback"));
}

TEST_F(About, TheBackButtonAloneReturnsToTheTitleScreenAndTheSheetGoesWithTheScreen) {
    openAbout();
    stage::SpriteFrameCache& frames = stage::Director::shared().spriteFrameCache();
    EXPECT_TRUE(frames.isSheetLoaded("about_scene.plist"));
    EXPECT_EQ(frames.sheetOf("background.png"), "about_scene.plist");
    stage.press(Key::Back);
    stage.step();
    EXPECT_EQ(screen(), "AboutScene");
    EXPECT_FALSE(stage::Director::shared().hasEnded());

    // Cleared so that front() below is the first sound after this point, the button's click,
    // whatever the title screen starts after it.
    stage.audio().clearHistory();
    tapFrame("back-1.png");
    EXPECT_EQ(screen(), "MainScene");
    EXPECT_EQ(stage.audio().started().front(), "common_click.mp3");
    EXPECT_FALSE(frames.isSheetLoaded("about_scene.plist"));
}

}  // namespace
