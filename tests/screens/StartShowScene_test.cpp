// The start show: what a returning player sees first, and for how long.
#include "menus/StartShowScene.hpp"

#include <gtest/gtest.h>

#include "ScreensFixture.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/TransitionJumpZoom.hpp"

#include <string>

namespace {

class StartShow : public ScreensFixture {};

TEST_F(StartShow, ShowsTheRecommendationOnlyWithTheShowGameKeyFlagAndForItsTime) {
    struct Case {
        bool showGameKey;
        float seconds;
    };
    // The flag decides both the picture and the time: 5.5 s with the recommendation, 0.5 s without
    // it.
    for (const Case c : {Case{true, 5.5f}, Case{false, 0.5f}}) {
        SCOPED_TRACE(c.showGameKey);
        config().setIsShowGameKey(c.showGameKey);
        show(StartShowScene::scene());
        // Stops the test here on a wrong screen, before screenLayer() is dereferenced below.
        ASSERT_EQ(screen(), "StartShowScene");
        EXPECT_EQ(showsFrame("activate_recommend_bg_en.jpg"), c.showGameKey);
        const stage::Node* picture = screenLayer()->getChildByTag(StartShowScene::kPictureMenuTag);
        EXPECT_EQ(picture != nullptr, c.showGameKey);
        if (picture) {
            EXPECT_EQ(picture->getZOrder(), 2);
        }

        // The two runs bracket the change: with the flag, 5.4 s in the show is still up and at 5.6
        // s the title screen has come; without it, the marks are 0.4 s and 0.6 s.
        stage.runFor(c.seconds - 0.1f);
        EXPECT_EQ(screen(), "StartShowScene");
        stage.runFor(0.2f);
        EXPECT_EQ(screen(), "MainScene");
        // Forgets the scenes entered so far, so that a timer firing a second time in the next 11 s
        // (or 1 s) would be the only thing recorded.
        reported.scenes.clear();
        stage.runFor(c.seconds * 2);
        EXPECT_TRUE(reported.scenes.empty()) << "the title screen comes once";
    }
}

TEST_F(StartShow, TappingTheRecommendationAsksTheShellForTheNewGame) {
    config().setIsShowGameKey(true);
    show(StartShowScene::scene());
    tapFrame("activate_recommend_bg_en.jpg");
    EXPECT_TRUE(reported.sent("newGameAddress"));
    EXPECT_EQ(screen(), "StartShowScene");
}

// Its picture button calls back into its own layer; a show that never enters must
// still let go of it (LeakSanitizer checks when the suite exits).
TEST_F(StartShow, AShowReplacedBeforeItEntersLeavesNothingBehind) {
    config().setIsShowGameKey(true);
    show(StartShowScene::scene());
    // No frame runs between this call and the next, so the transition and the show inside it are
    // dropped without entering.
    stage::Director::shared().replaceScene(stage::TransitionJumpZoom::create(2.5f, StartShowScene::scene()));
    stage::Director::shared().replaceScene(StartShowScene::scene());
    stage.step();
    EXPECT_EQ(screen(), "StartShowScene");
    stage::Director::shared().replaceScene(StartShowScene::scene());  // still pending at the end
}

struct FirstScreenCase {
    int lastLevel;
    bool showGameKey;
    const char* first;
};

class FirstScreenAtLaunch : public ScreensFixture, public ::testing::WithParamInterface<FirstScreenCase> {};

TEST_P(FirstScreenAtLaunch, IsTheStartShowForAReturningPlayerWhenTheShellAsksOtherwiseTheTitleScreen) {
    const FirstScreenCase& c = GetParam();
    // Progress and flag must be stored before launch(), whose handler picks the first screen from
    // them.
    setLastLevel(c.lastLevel);
    config().setIsShowGameKey(c.showGameKey);
    launch();
    EXPECT_EQ(screen(), c.first);
    const auto* zoom = dynamic_cast<stage::TransitionJumpZoom*>(stage::Director::shared().getRunningScene());
    // Compared as std::string, since comparing two const char* would compare addresses.
    const bool startShow = std::string(c.first) == "StartShowScene";
    EXPECT_EQ(zoom != nullptr, startShow) << "the start show, and only it, comes through the jump-zoom";
    if (!zoom) return;
    EXPECT_FLOAT_EQ(zoom->getDuration(), 2.5f);
    // Asks the director afresh at each call, because the running scene changes when the zoom ends.
    const auto zooming = [] {
        return dynamic_cast<stage::TransitionScene*>(stage::Director::shared().getRunningScene()) != nullptr;
    };
    stage.runFor(2.4f);
    EXPECT_TRUE(zooming());
    // Stops at the first frame without the transition, leaving the clock near 2.5 s rather than at
    // 2.6 s; the sums below build on that.
    EXPECT_TRUE(stage.runUntil([&] { return !zooming(); }, 0.2f)) << "the zoom takes 2.5 s";
    EXPECT_EQ(screen(), "StartShowScene");
    // The show's 5.5 s run from its entering, with the zoom.
    stage.runFor(2.9f);
    // About 2.5 + 2.9 = 5.4 s since the show entered; the next 0.2 s carry it past 5.5 s.
    EXPECT_EQ(screen(), "StartShowScene");
    stage.runFor(0.2f);
    EXPECT_EQ(screen(), "MainScene");
    EXPECT_EQ(reported.scenes, (std::vector<std::string>{"StartShowScene", "MainScene"}));
}

// Levels 3 and 4 with the flag set mark the boundary: the show needs level 4 or more, and level 4
// without the flag still gives the title screen.
INSTANTIATE_TEST_SUITE_P(ByProgressAndFlag, FirstScreenAtLaunch,
                         ::testing::Values(FirstScreenCase{1, true, "MainScene"},
                                           FirstScreenCase{3, true, "MainScene"},
                                           FirstScreenCase{4, true, "StartShowScene"},
                                           FirstScreenCase{4, false, "MainScene"},
                                           FirstScreenCase{26, true, "StartShowScene"}));

}  // namespace
