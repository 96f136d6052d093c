// The share bar: unfolding and folding the social row, the help screenshot with its
// caption (in the picture, never on screen), the share requests and the prompts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "GameFixture.hpp"
#include "levels/framework/PanelLayer.hpp"
#include "menus/ShareLayer.hpp"
#include "stage/scene/Scene.hpp"

namespace {

class ShareBar : public GameFixture {
  protected:
    void SetUp() override { startLevel(0); }
    // Fetched through the panel on each call, because a test that starts the level again gets a
    // new panel and a new bar.
    [[nodiscard]] ShareLayer* bar() const { return panel()->getShareLayer(); }
    // The row exists while folded too, only invisible, so tests can ask for its visibility before
    // the first press.
    [[nodiscard]] stage::Node* row() const { return bar()->getChildByTag(ShareLayer::kSocialRowTag); }
    [[nodiscard]] std::filesystem::path screenshot() const { return writable + "share.png"; }
    void pressHelp() { tapAt(-55, 272); }
};

// The picture is taken within the press itself: the file is there at once, and the caption node is
// already gone again. With true as second argument, drewFrame looks at what went into the picture
// and not at the screen.
TEST_F(ShareBar, HelpUnfoldsTheRowAndSavesAScreenshotCaptionedOnlyInThePicture) {
    EXPECT_FALSE(row()->isVisible());
    pressHelp();
    EXPECT_TRUE(std::filesystem::exists(screenshot()));
    EXPECT_TRUE(drewFrame("helpText_en.png", /*inTarget*/ true)) << "the caption is in the picture";
    EXPECT_TRUE(drewFrame("car0.png", true)) << "so is the level";
    EXPECT_FALSE(drewFrame("weixin-1_en.png", true)) << "the row shows only from the next frame";
    EXPECT_EQ(bar()->getChildByTag(ShareLayer::kHelpCaptionTag), nullptr);
    EXPECT_TRUE(bar()->isShareMenuOpen());

    runFor(0.6f);
    EXPECT_TRUE(row()->isVisible());
    EXPECT_TRUE(drewFrame("weixin-1_en.png"));
    EXPECT_FALSE(drewFrame("helpText_en.png")) << "never on screen";
}

TEST_F(ShareBar, PressesWhileTheRowAnimatesAreIgnoredAndFoldingTakesNoPicture) {
    pressHelp();
    // Deleted so that a file found later must be a new one: none after folding, one after
    // unfolding again.
    std::filesystem::remove(screenshot());
    // Presses are ignored until about 2.9 s after unfolding. The one at 2.8 s does nothing, and
    // the one at 3.0 s folds the row.
    runFor(2.8f);
    pressHelp();  // still pulsing: ignored
    EXPECT_TRUE(bar()->isShareMenuOpen());
    runFor(0.2f);
    pressHelp();  // folds
    EXPECT_FALSE(bar()->isShareMenuOpen());
    EXPECT_FALSE(std::filesystem::exists(screenshot()));
    runFor(0.6f);
    EXPECT_FALSE(row()->isVisible());
    pressHelp();  // unfolds again: a new picture
    EXPECT_TRUE(std::filesystem::exists(screenshot()));
}

TEST_F(ShareBar, TheSocialButtonsAskForHelpWithTheLevel) {
    struct Case {
        float dx;
        const char* func;
    };
    for (const Case c :
         {Case{30, "facebook"}, Case{115, "weixin_circle"}, Case{196, "sina_weibo"}, Case{277, "twitter"}}) {
        // Starting over gives a folded row for each button, so pressHelp() always unfolds it.
        startLevel(0);
        pressHelp();
        runFor(0.6f);
        reported.bridges.clear();
        tapAt(c.dx, 279);
        // The whole request is compared, spaces included. The levelTag of 0 is the level started
        // above.
        EXPECT_TRUE(reported.sent(std::string(R"({"group":"share", "func":")") + c.func +
                                  R"(", "attr":{"isHelp":true, "levelTag":0}})"))
            << c.func;
        EXPECT_TRUE(bar()->isShareMenuOpen()) << "pressed within 2.9 s: the row stays open";
    }
}

TEST_F(ShareBar, ASocialButtonAfterTheUnfoldingFoldsTheRow) {
    pressHelp();
    // Past the 2.9 s limit, so unlike in the test above the social button folds the row as well.
    runFor(3);
    tapAt(115, 279);
    EXPECT_FALSE(bar()->isShareMenuOpen());
    runFor(0.6f);
    EXPECT_FALSE(row()->isVisible());
}

TEST_F(ShareBar, InChineseTheRowHasTheChineseNetworks) {
    setChinese(true);
    // SetUp() has already built a bar in English, so the level is started again after the language
    // changes.
    startLevel(0);
    pressHelp();
    runFor(0.6f);
    for (const char* frame : {"qZone-1.png", "weixin-1.png", "sinaWeibo-1.png", "qWeibo-1.png"})
        EXPECT_TRUE(drewFrame(frame)) << frame;
    EXPECT_TRUE(drewFrame("helpText.png", true));
    // The place that sends "facebook" in English sends "qzone" here.
    tapAt(30, 279);
    EXPECT_TRUE(reported.sent(R"({"group":"share", "func":"qzone", "attr":{"isHelp":true, "levelTag":0}})"));
}

TEST_F(ShareBar, ThePromptsBlinkFor15AndAHalfSecondsThenGo) {
    EXPECT_NE(bar()->getChildByTag(ShareLayer::kSharePromptTag), nullptr);
    EXPECT_EQ(bar()->getChildByTag(ShareLayer::kCoinPromptTag)->getPosition(), at(-387, 246.5f));
    EXPECT_EQ(bar()->getChildByTag(ShareLayer::kSharePromptTag)->getPosition(), at(-53, 246.5f));
    // The prompts are checked at 15.4 s and again at 15.6 s, on either side of their end at 15.5
    // s.
    runFor(15.4f);
    EXPECT_NE(bar()->getChildByTag(ShareLayer::kCoinPromptTag), nullptr);
    runFor(0.2f);
    EXPECT_EQ(bar()->getChildByTag(ShareLayer::kSharePromptTag), nullptr);
    EXPECT_EQ(bar()->getChildByTag(ShareLayer::kCoinPromptTag), nullptr);
}

TEST_F(ShareBar, InHiddenModeThePromptUnderTheCoinsIsInvisible) {
    config().setIsHidden(true);
    startLevel(0);
    // The prompt is still created and only hidden, so looking it up by tag works here; the share
    // prompt goes on blinking as usual.
    EXPECT_FALSE(bar()->getChildByTag(ShareLayer::kCoinPromptTag)->isVisible());
    EXPECT_NE(bar()->getChildByTag(ShareLayer::kSharePromptTag)->numberOfRunningActions(), 0u);
}

// On a menu screen the bar shares the game: no picture, no help.
TEST_F(GameFixture, OnAMenuScreenTheBarSharesTheGame) {
    stage::Scene* scene = stage::Scene::create();
    stage::Layer* screen = stage::Layer::create();
    scene->addChild(screen);
    ShareLayer* bar = ShareLayer::create();
    // Set before the bar is added and the scene runs, so the placement is known when the bar
    // appears.
    bar->setPlacementCode(SharePlacement::MenuScreen);
    screen->addChild(bar, 100);
    // Raised before the scene runs, so a bar that reset it on appearing would be caught below.
    config().setIsPassAllLevelShareHelp(true);
    stage.run(scene);
    EXPECT_TRUE(drewFrame("share_1_en.png"));
    EXPECT_EQ(bar->getChildByTag(ShareLayer::kSharePromptTag)->getPosition(), at(-136, 246.5f));
    EXPECT_TRUE(config().getIsPassAllLevelShareHelp()) << "only the help button resets it";
    tapAt(-137, 272);
    runFor(0.6f);
    EXPECT_FALSE(std::filesystem::exists(writable + "share.png"));
    // The bar sits about 82 further left than in a level, so facebook is at -52 instead of 30. The
    // request has isHelp false and no levelTag.
    tapAt(-52, 279);
    EXPECT_TRUE(reported.sent(R"({"group":"share", "func":"facebook", "attr":{"isHelp":false}})"));
}

}  // namespace
