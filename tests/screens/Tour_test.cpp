// The walkthrough script, played as the desktop program plays it, and the art every
// screen around the levels asks for.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "ScreensFixture.hpp"
#include "levels/GameSceneFinal.hpp"
#include "levels/framework/LevelControler.hpp"
#include "menus/AboutScene.hpp"
#include "menus/LevelSelectScene.hpp"
#include "menus/MainScene.hpp"
#include "menus/ModalLayer4GameWin.hpp"
#include "menus/ModalLayer4Menu.hpp"
#include "menus/StartShowScene.hpp"

namespace {

// The parameter is the language: true plays the tour in Chinese, false in English.
class Tour : public ScreensFixture, public ::testing::WithParamInterface<bool> {
  protected:
    // What each `shot` of the script would picture: the screen, and the dialog over it.
    struct Shot {
        std::string screen;
        bool won = false;
        bool paused = false;
    };

    // Plays the commands the tour uses (wait, tap, shot, quit) the way the desktop
    // program does: the script starts after the first frame.
    std::map<std::string, Shot> play(const std::string& path) {
        std::map<std::string, Shot> shots;
        std::ifstream in(path);
        // An ASSERT cannot be used in a function that returns a value. For an unreadable file the
        // loop reads nothing, and the empty map then fails the test at its first expected shot.
        EXPECT_TRUE(in) << path;
        std::string line;
        int number = 0;
        while (std::getline(in, line)) {
            // Blank and comment lines count too, so the number in a failure message is the
            // script's own line number.
            ++number;
            // "tap 100 200 # play" becomes "tap 100 200 "; a line that is all comment becomes
            // empty and is skipped below.
            if (const auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
            std::istringstream words(line);
            std::string command;
            if (!(words >> command)) continue;
            if (command == "wait") {
                float seconds = 0;
                words >> seconds;
                stage.runFor(seconds);
            } else if (command == "tap") {
                float x = 0, y = 0;
                words >> x >> y;
                // Unlike tapNode, this does not step a frame after the tap; the script's next wait
                // gives the game time to react.
                stage.tap({x, y});
            } else if (command == "shot") {
                std::string name;
                words >> name;
                // The state is copied at this moment, so later commands do not alter it. A name
                // used twice keeps the later shot.
                shots[name] = {screen(), shown<ModalLayer4GameWin>(), shown<ModalLayer4Menu>()};
            } else if (command == "quit") {
                break;
            } else {
                // The failure is recorded without stopping the script, so one run reports every
                // unknown command.
                ADD_FAILURE() << "line " << number
                              << ": the tour uses a command this player lacks: " << command;
            }
        }
        return shots;
    }

    template <class T>
    bool shown() {
        // The cast also accepts classes derived from T, and a dialog that is in the tree but
        // hidden does not count.
        return stage.findNode([](stage::Node* n) {
            return dynamic_cast<T*>(n) && stage::testkit::TestStage::isShown(n);
        }) != nullptr;
    }
};

TEST_P(Tour, GoesFromTheTitleThroughLevelOneAndTheMapToTheAboutScreenAndBack) {
    setChinese(GetParam());
    launch();
    const std::map<std::string, Shot> shots = play(KNOTWORK_TOUR);
    // Taken from the level registry, so the test does not depend on which class plays level 2.
    const std::string level2 = LevelControler::levelClassName(2);

    const std::vector<std::pair<std::string, std::string>> expected = {
        {"title", "MainScene"},
        {"map", "LevelSelectScene"},
        {"level1-guide", "GameSceneDifferentLayer"},
        {"level1", "GameSceneDifferentLayer"},
        {"level1-won", "GameSceneDifferentLayer"},
        {"level2", level2},
        {"level2-paused", level2},
        {"map-after", "LevelSelectScene"},
        {"about", "AboutScene"},
        {"title-again", "MainScene"},
    };
    for (const auto& [name, screenName] : expected) {
        SCOPED_TRACE(name);
        // Stops before at(), which would throw for a shot the script never took.
        ASSERT_EQ(shots.count(name), 1u);
        EXPECT_EQ(shots.at(name).screen, screenName);
    }
    EXPECT_TRUE(shots.at("level1-won").won);
    EXPECT_TRUE(shots.at("level2-paused").paused);
    // This lists entries, not shots: the three level 1 shots share one entry, as do the two of
    // level 2, while the title screen passed between the map and the about screen has an entry but
    // no shot.
    EXPECT_EQ(reported.scenes,
              (std::vector<std::string>{"MainScene", "LevelSelectScene", "GameSceneDifferentLayer", level2,
                                        "LevelSelectScene", "MainScene", "AboutScene", "MainScene"}));
    // The figure is the whole balance, not the gain: without the ten coins it is 150.
    EXPECT_EQ(config().getScore(), 160) << "ten coins for level 1";
    // Winning level 1 opened level 2; pausing and leaving level 2 opens nothing further.
    EXPECT_EQ(LevelControler::shareControler()->getLastLevelTag(), 2);
    EXPECT_EQ(stage.audio().music(), "entireBG.mp3");
    EXPECT_TRUE(stage.audio().isMusicPlaying());
}

std::string languageName(const ::testing::TestParamInfo<bool>& chinese) {
    return chinese.param ? "Chinese" : "English";
}

INSTANTIATE_TEST_SUITE_P(InBothLanguages, Tour, ::testing::Values(false, true), languageName);

class ScreenArt : public ScreensFixture, public ::testing::WithParamInterface<bool> {};

TEST_P(ScreenArt, EveryPictureTheScreensAskForIsThere) {
    setChinese(GetParam());
    config().setMoreVersion("Knotwork HD|https://example.org/hd");
    config().setIsShowGameKey(true);
    // Two flags with two values each over five screens make 20 shows per language.
    for (const bool hidden : {false, true}) {
        for (const bool adsRemoved : {false, true}) {
            config().setIsHidden(hidden);
            config().setIsRemoveAD(adsRemoved);
            // These are makers rather than finished scenes, because a screen reads the flags while
            // it is built and so has to be made anew for each combination.
            const std::function<stage::Scene*()> screens[] = {
                &MainScene::scene, &LevelSelectScene::scene, &AboutScene::scene, &StartShowScene::scene,
                [] { return LevelControler::shareControler()->getSceneByTag(26); }};
            for (const auto& make : screens) {
                show(make());
                stage.runFor(1.5f);  // a cycle of every animation
            }
        }
    }
    // Checked once after all the shows, so a failure lists the missing names from every
    // combination together.
    EXPECT_EQ(missingArt(), std::vector<std::string>{});
}

// The name function turns false into "English" and true into "Chinese" at the end of each test's
// name.
INSTANTIATE_TEST_SUITE_P(InBothLanguages, ScreenArt, ::testing::Values(false, true), languageName);

}  // namespace
