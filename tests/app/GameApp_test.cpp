/*
 * Takes GameApp through launches, trips to the background and back, and launches with an unusable
 * save, then checks what reached the director, the audio recorder, the settings store and the
 * platform shell. The fixture replaces the two first screens with empty scenes that note their
 * making. Clock time is moved by hand, so long absences cost nothing. GameConfig is shared and
 * outlives a GameApp, so a test that needs a new player's launch empties the store and purges the
 * config before it runs a fresh app.
 */
#include "app/GameApp.hpp"

#include <sys/stat.h>
#include <unistd.h>

#include <cmath>
#include <ctime>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "AppFixture.hpp"
#include "app/SaveWarning.hpp"
#include "stage/platform/FileSettingsStore.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/scene/TransitionJumpZoom.hpp"

// The base fixture restores the default screens before this constructor installs its own, and
// again at the end, so the lambdas holding `this` do not outlast the fixture.
class GameAppTest : public AppFixture {
  protected:
    GameAppTest() {
        FirstScreen::install([this] { return made(mainScene, "main"); },
                             [this] { return made(startShowScene, "start show"); });
    }

    // The slot's Ref keeps the scene alive, so a test can compare its address with the director's
    // scene. The name list shows which screens were built and how often.
    stage::Scene* made(stage::Ref<stage::Scene>& slot, const char* name) {
        slot = stage::Scene::create();
        screensMade.emplace_back(name);
        return slot.get();
    }

    // What the director is about to show or shows.
    static stage::Scene* firstScene() {
        // run() leaves its scene waiting for the first frame, so the next scene is asked for
        // before the running one.
        stage::Director& d = stage::Director::shared();
        return d.getNextScene() ? d.getNextScene() : d.getRunningScene();
    }

    // Moves the platform's wall clock to this local time of a summer day.
    void setLocalTime(int h, int m, int s) {
        std::tm local{};
        // tm_year counts from 1900 and tm_mon from 0, so 5 is June. The -1 in tm_isdst lets mktime
        // work out daylight saving.
        local.tm_year = 2026 - 1900;
        local.tm_mon = 5;
        local.tm_mday = 15;
        local.tm_hour = h;
        local.tm_min = m;
        local.tm_sec = s;
        local.tm_isdst = -1;
        const auto epoch = static_cast<std::int64_t>(std::mktime(&local));
        // The seconds already elapsed come off the base, so that base plus monotonic time lands on
        // the asked second. Otherwise each case in a loop would start late by the time earlier
        // cases had used.
        const auto elapsed = static_cast<std::int64_t>(std::floor(stage.platform().monotonicSeconds()));
        stage.platform().setWallClock(epoch - elapsed);
    }

    // The clock moves between the two calls, with no frame stepped, so whatever changes is the
    // work of the calls themselves. They also work on an app that was never run.
    void awayFor(double seconds) {
        app.didEnterBackground();
        stage.platform().advance(seconds);
        app.willEnterForeground();
    }

    GameApp app;
    stage::Ref<stage::Scene> mainScene;
    stage::Ref<stage::Scene> startShowScene;
    std::vector<std::string> screensMade;
};

TEST_F(GameAppTest, FirstLaunchSetsUpAndStartsTheTitleScreenWithAnAd) {
    ASSERT_TRUE(app.run());
    EXPECT_EQ(firstScene(), mainScene.get());
    EXPECT_EQ(screensMade, std::vector<std::string>{"main"});
    // Comparing the whole list also proves that nothing else was sent.
    EXPECT_EQ(sent,
              std::vector<std::string>{R"({"group":"ad", "func":"adGameStartScreenAdShow", "attr":{}})"});
    // The fallback of 0 differs from the expected 150, so a value that was never stored fails
    // here.
    EXPECT_EQ(store.getIntegerForKey("key_score", 0), 150)
        << "the settings were loaded and the first start stored";
    EXPECT_DOUBLE_EQ(stage::Director::shared().getAnimationInterval(), 1.0 / 60);
    // Names and order must match exactly, including the space inside "common_ failure.mp3".
    EXPECT_EQ(stage.audio().preloaded(),
              (std::vector<std::string>{"common_click.mp3", "common_ failure.mp3", "common_win.mp3",
                                        "entireBG.mp3", "level_BG.mp3"}));
    EXPECT_EQ(stage::Director::shared().getWinSize(), stage::Size(1340, 640));
}

TEST_F(GameAppTest, TheGameIsLaidOutAtAFixedHeightOf640OnAnyScreen) {
    stage::Director& d = stage::Director::shared();
    d.setFrameSize({1920, 1080});  // a phone's surface, before the launch
    ASSERT_TRUE(app.run());
    EXPECT_FLOAT_EQ(d.getWinSize().height, 640);
    // 1080 / 640 gives a scale of 1.6875, and 1920 / 1.6875 is 1137.78 units of width.
    EXPECT_NEAR(d.getWinSize().width, 1137.78f, 0.01f);
    d.setFrameSize({2560, 1600});  // the surface changes afterwards (16 : 10)
    EXPECT_NEAR(d.getWinSize().width, 1137.78f, 0.01f) << "the first screen keeps its layout";
    // By width the scale is 2560 / 1137.78 = 2.25, so 640 units take 1440 of the 1600 pixels and
    // leave a band of 80 at each end. Fitting by height, at 2.5, would need about 2844 pixels of
    // width.
    EXPECT_NEAR(d.getContentScale(), 2560 / 1137.78f, 1e-3f) << "and is fitted by its width";
    EXPECT_NEAR(d.viewport().origin.y, (1600 - 640 * 2560 / 1137.78f) / 2, 1) << "bands above and below";
}

TEST_F(GameAppTest, FirstScreenFollowsTheLastOpenedLevelAndTheShowGameKeyFlag) {
    struct Case {
        int lastLevel;
        bool showGameKey;
        const char* screen;
        bool transition;
    };
    // Levels 3 and 4 with the flag set are the two sides of the limit; level 4 without it shows
    // that the level alone is not enough.
    const std::vector<Case> cases = {
        {1, true, "main", false},  {3, true, "main", false},      {3, false, "main", false},
        {4, false, "main", false}, {4, true, "start show", true}, {26, true, "start show", true},
    };
    for (const Case& c : cases) {
        // Drops the scene the last case left with the director, which firstScene() could otherwise
        // return.
        stage::Director::purge();
        store.reset();
        store.setIntegerForKey("key_last_level", c.lastLevel);
        store.setBoolForKey("key_is_ShowGameKey", c.showGameKey);
        GameConfig::purgeConfig();
        screensMade.clear();
        GameApp fresh;
        ASSERT_TRUE(fresh.run());
        const std::string label =
            std::to_string(c.lastLevel) + (c.showGameKey ? " with" : " without") + " the flag";
        EXPECT_EQ(screensMade, std::vector<std::string>{c.screen}) << label;
        // The start show screen comes wrapped in a transition, so the director holds the zoom and
        // the screen itself is its incoming scene.
        auto* zoom = dynamic_cast<stage::TransitionJumpZoom*>(firstScene());
        EXPECT_EQ(zoom != nullptr, c.transition) << label;
        if (zoom) {
            EXPECT_FLOAT_EQ(zoom->getDuration(), 2.5f);
            EXPECT_EQ(zoom->getInScene(), startShowScene.get());
        } else {
            EXPECT_EQ(firstScene(), mainScene.get()) << label;
        }
    }
}

TEST_F(GameAppTest, NoStartUpAdWhenAdsAreOffOrHidden) {
    config().setIsRemoveAD(true);
    app.run();
    EXPECT_TRUE(sent.empty());

    // A new player's state again, so the ad removal set above cannot be what silences the second
    // launch. The list is not cleared between the halves and must stay empty through both.
    stage::Director::purge();
    store.reset();
    GameConfig::purgeConfig();
    config().setIsHidden(true);
    GameApp hidden;
    hidden.run();
    EXPECT_TRUE(sent.empty());
}

TEST_F(GameAppTest, LanguageFlagsAreDecidedAtEveryLaunch) {
    const std::vector<std::tuple<stage::Language, bool, bool>> cases = {
        {stage::Language::Chinese, true, false},
        {stage::Language::English, false, true},
        {stage::Language::Other, false, false},
    };
    // The config is kept between launches on purpose: each run has to clear the flag the previous
    // language set as well as set its own.
    for (const auto& [language, chinese, english] : cases) {
        stage.platform().setLanguage(language);
        GameApp fresh;
        fresh.run();
        EXPECT_EQ(config().getIsLanguageChinese(), chinese);
        EXPECT_EQ(config().getIsLanguageEnglish(), english);
    }
}

TEST_F(GameAppTest, BackgroundStopsDrawingAndSilencesEvenWhenMuted) {
    app.run();
    stage.step();
    stage.audio().playMusic("entireBG.mp3", true);
    stage.audio().playEffect("rain.mp3", true);
    // Muted before leaving, so a handler that skipped muted effects would leave the rain unpaused
    // and fail below.
    config().setIsMute4Effect(true);

    app.didEnterBackground();
    EXPECT_TRUE(stage.logged("进入后台"));
    EXPECT_FALSE(stage::Director::shared().isAnimating());
    EXPECT_TRUE(stage.audio().isMusicPaused());
    EXPECT_TRUE(stage.audio().effects().begin()->second.paused);
}

TEST_F(GameAppTest, ForegroundKeepsAPausedLevelPaused) {
    app.run();
    stage.audio().playMusic("level_BG.mp3", true);
    const unsigned rain = stage.audio().playEffect("rain.mp3", true);
    // Just the config's flag is set here; the director must be found paused after the return even
    // though the test never pauses it.
    config().setIsPause(true);

    awayFor(5);
    EXPECT_TRUE(stage.logged("返回前台"));
    EXPECT_TRUE(stage::Director::shared().isAnimating());
    EXPECT_TRUE(stage::Director::shared().isPaused());
    EXPECT_TRUE(config().getIsPause());
    EXPECT_TRUE(stage.audio().isMusicPaused());
    EXPECT_TRUE(stage.audio().effects().at(rain).paused);
    EXPECT_FALSE(config().getIsMute4Effect()) << "the sound switches are left alone";
}

TEST_F(GameAppTest, ForegroundWithEitherSwitchMutedMutesBoth) {
    app.run();
    stage.audio().playMusic("entireBG.mp3", true);
    // One switch is enough: the effects were not muted, yet both switches must come back set, in
    // memory and in the store.
    config().setIsMute4BackgroundMusic(true);

    awayFor(5);
    EXPECT_TRUE(config().getIsMute4Effect());
    EXPECT_TRUE(config().getIsMute4BackgroundMusic());
    EXPECT_TRUE(store.getBoolForKey("key_b_effect", false));
    EXPECT_TRUE(store.getBoolForKey("key_b_background_music", false));
    EXPECT_TRUE(stage.audio().isMusicPaused());
}

TEST_F(GameAppTest, ForegroundOtherwiseResumesEverything) {
    app.run();
    stage.audio().playMusic("entireBG.mp3", true);
    const unsigned rain = stage.audio().playEffect("rain.mp3", true);
    // The director is paused while the config's pause flag is not set, so the return is expected
    // to resume it.
    stage::Director::shared().pause();

    awayFor(5);
    EXPECT_FALSE(stage::Director::shared().isPaused());
    EXPECT_FALSE(config().getIsPause());
    EXPECT_TRUE(stage.audio().isMusicPlaying());
    EXPECT_FALSE(stage.audio().effects().at(rain).paused);
    EXPECT_TRUE(store.hasKey("key_b_effect"));
    // The fallback is true, so reading false proves that the value was written.
    EXPECT_FALSE(store.getBoolForKey("key_b_effect", true));
    EXPECT_FALSE(store.getBoolForKey("key_b_background_music", true));
}

TEST_F(GameAppTest, NowTimeSecondsCountsFromLocalMidnight) {
    setLocalTime(13, 45, 30);
    // 46800 + 2700 + 30 = 49530; the other two cases are the first and last seconds of a day.
    EXPECT_EQ(app.nowTimeSeconds(), 13 * 3600 + 45 * 60 + 30);
    setLocalTime(0, 0, 0);
    EXPECT_EQ(app.nowTimeSeconds(), 0);
    setLocalTime(23, 59, 59);
    EXPECT_EQ(app.nowTimeSeconds(), 86399);
}

TEST_F(GameAppTest, VisitRewardsNeedMoreThanTwentySecondsOnTheSameDay) {
    struct Case {
        int h, m, s;
        double away;
        bool rewarded;
    };
    // Leaving at 10:00:00 is second 36000. Back at 36020 the difference is 20, not enough; at
    // 36021 it is 21 and pays. From 23:59:50, second 86390, thirty seconds lead to second 20, a
    // difference of -86370.
    const std::vector<Case> cases = {
        {10, 0, 0, 20, false},
        {10, 0, 0, 21, true},
        {10, 0, 0, 600, true},
        {23, 59, 50, 30, false},  // across midnight the difference is negative
    };
    for (const Case& c : cases) {
        store.reset();
        // Reloaded from the emptied store, so the finished flags of a rewarded case do not block
        // the next one.
        GameConfig& fresh = relaunchConfig();
        const int coins = fresh.getScore();
        setLocalTime(c.h, c.m, c.s);
        // Both visits are under way at once, so the 600 coins expected below are the two rewards
        // together.
        fresh.setIsCommentLink(true);
        fresh.setIsDownNewGame(true);
        stage.clearLog();

        awayFor(c.away);
        const std::string label =
            std::to_string(c.h) + ":" + std::to_string(c.m) + " away " + std::to_string(c.away);
        const int left = c.h * 3600 + c.m * 60 + c.s;
        EXPECT_EQ(fresh.getTimeNum1(), left) << label;
        EXPECT_TRUE(stage.logged("--" + std::to_string(left) + "--")) << label;
        EXPECT_EQ(fresh.getIsCommentFinish(), c.rewarded) << label;
        EXPECT_EQ(store.getBoolForKey("key_CommentFinish", false), c.rewarded) << label;
        EXPECT_EQ(fresh.getIsDownloadFinishNewGame(), c.rewarded) << label;
        EXPECT_EQ(store.getBoolForKey("key_DownloadFinishNewGame", false), c.rewarded) << label;
        EXPECT_EQ(fresh.getScore(), coins + (c.rewarded ? 600 : 0)) << label;
        // The visit flags are cleared whether or not the reward was paid, so a visit that was too
        // short cannot pay on a later return.
        EXPECT_FALSE(fresh.getIsCommentLink()) << label;
        EXPECT_FALSE(fresh.getIsDownNewGame()) << label;
        if (c.rewarded) {
            const int back = fresh.getTimeNum2();
            EXPECT_TRUE(stage.logged(std::to_string(back) + "--" + std::to_string(left) + "--" +
                                     std::to_string(back - left)))
                << label;
        }
    }
}

TEST_F(GameAppTest, AFinishedVisitIsNotRewardedAgain) {
    config().setIsDownloadFinishNewGame(true);
    const int coins = config().getScore();
    config().setIsDownNewGame(true);
    // 100 seconds is well over the limit, so a short absence is not what withholds the coins.
    awayFor(100);
    EXPECT_EQ(config().getScore(), coins);
}

// The player's progress cannot be saved: the saved file cannot be read (a folder
// stands in its place), or the lock beside it cannot be held (a dangling link, a
// folder). The game says so in the player's language, plays on, and writes nothing.
TEST_F(GameAppTest, ASaveThatCannotBeReadOrLockedIsToldToThePlayerInTheirLanguageAndLeftAlone) {
    const struct {
        const char* name;
        std::function<void(const std::string&)> spoil;
        stage::SaveTrouble trouble;
    } cases[] = {
        {"a folder for the file", [](const std::string& f) { ::mkdir((f + "/settings.ini").c_str(), 0755); },
         stage::SaveTrouble::CannotRead},
        {"a dangling link for the lock",
         [](const std::string& f) {
             (void)::symlink((f + "/gone").c_str(), (f + "/settings.ini.lock").c_str());
         },
         stage::SaveTrouble::LockBlocked},
        {"a folder for the lock",
         [](const std::string& f) { ::mkdir((f + "/settings.ini.lock").c_str(), 0755); },
         stage::SaveTrouble::LockBlocked},
    };
    for (const auto& c : cases) {
        for (const auto language : {stage::Language::Chinese, stage::Language::English}) {
            SCOPED_TRACE(c.name);
            // mkdtemp writes the folder's name over the X's, so the pattern is a writable array,
            // made anew for each run.
            char pattern[] = "/tmp/knotwork-save-XXXXXX";
            ASSERT_NE(::mkdtemp(pattern), nullptr);
            const std::string folder = pattern;
            // The obstacle must be there before the store below opens the folder.
            c.spoil(folder);
            {
                stage::FileSettingsStore file(folder);
                stage::SettingsStore::setShared(&file);
                GameConfig::purgeConfig();
                stage.platform().clearMessageBoxes();
                stage.platform().setLanguage(language);
                GameApp fresh;
                ASSERT_TRUE(fresh.run());
                // A reference, so the later size check also sees any box that addScore brings up.
                const auto& boxes = stage.platform().messageBoxes();
                ASSERT_EQ(boxes.size(), 1u);
                const bool chinese = language == stage::Language::Chinese;
                EXPECT_EQ(boxes[0].text, SaveWarning::messageFor(c.trouble, chinese).text);
                EXPECT_EQ(config().getScore(), 150) << "a new player's coins, in memory";
                config().addScore(10);
                EXPECT_EQ(boxes.size(), 1u) << "told once";
                // The config is dropped and the shared store put back before `file` is destroyed
                // at the end of this block, so neither is left using a dead store.
                GameConfig::purgeConfig();
                stage::SettingsStore::setShared(&store);
            }
            // Looked at after the store is gone, so a write made by its destructor would be
            // noticed too.
            struct stat st {};
            if (c.trouble == stage::SaveTrouble::CannotRead) {
                EXPECT_EQ(::stat((folder + "/settings.ini").c_str(), &st), 0);
                EXPECT_TRUE(S_ISDIR(st.st_mode)) << "nothing was written over it";
            } else {
                // lstat does not follow links, so even a dangling link under this name would count
                // as something saved.
                EXPECT_NE(::lstat((folder + "/settings.ini").c_str(), &st), 0) << "nothing was saved";
            }
            std::filesystem::remove_all(folder);
        }
    }
}
