// The level walkthroughs kept with the assets, played here line by line the way the
// desktop program plays them (a tap is down, a frame, up; a drag moves once a frame),
// so a script that no longer wins its level fails here first.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include <functional>
#include "GameFixture.hpp"
#include "levels/framework/LevelControler.hpp"
#include "menus/GuideLayer.hpp"
#include "menus/ModalLayer.hpp"
#include "menus/ModalLayer4GameOver.hpp"
#include "menus/ModalLayer4GameWin.hpp"
#include "menus/ModalLayer4Menu.hpp"
#include "menus/ShareLayer.hpp"
#include "menus/StoreLayer.hpp"
#include "stage/scene/Director.hpp"

namespace {

std::vector<std::vector<std::string>> readScript(const std::string& path) {
    std::ifstream file(path);
    std::vector<std::vector<std::string>> lines;
    for (std::string line; std::getline(file, line);) {
        std::istringstream words(line);
        std::vector<std::string> command;
        for (std::string w; words >> w;) {
            if (w[0] == '#') break;
            command.push_back(w);
        }
        if (!command.empty()) lines.push_back(command);
    }
    return lines;
}

class Walkthrough : public GameFixture {
  protected:
    // Plays the script; `onShot` looks at the screen at every "shot NAME".
    void play(const std::string& file, const std::function<void(const std::string&)>& onShot) {
        const auto script = readScript(std::string(KNOTWORK_WALKTHROUGHS) + "/" + file);
        ASSERT_FALSE(script.empty()) << file;
        const auto num = [](const std::vector<std::string>& c, std::size_t i) { return std::stof(c.at(i)); };
        for (const auto& c : script) {
            const std::string& verb = c[0];
            if (verb == "wait") {
                runFor(num(c, 1));
            } else if (verb == "tap") {
                stage.tap({num(c, 1), num(c, 2)});
                stage.step();
            } else if (verb == "drag") {
                stage.drag({num(c, 1), num(c, 2)}, {num(c, 3), num(c, 4)}, num(c, 5));
                stage.step();
            } else if (verb == "accel") {
                stage.tilt(num(c, 1), num(c, 2), num(c, 3));
            } else if (verb == "shake") {
                stage.shake(num(c, 1));
            } else if (verb == "key") {
                stage.press(c.at(1) == "back" ? stage::testkit::Key::Back : stage::testkit::Key::Menu);
                stage.step();
            } else if (verb == "shot") {
                onShot(c.at(1));
            } else if (verb == "quit") {
                return;
            } else {
                FAIL() << file << ": this test does not play '" << verb << "' yet";
            }
        }
    }
};

TEST_F(Walkthrough, Level1IsWonThroughRealInput) {
    startLevel(1);
    std::vector<std::string> shots;
    play("level01.txt", [&](const std::string& name) {
        shots.push_back(name);
        const std::map<std::string, std::function<bool()>> expected = {
            {"level01-guide", [&] { return shown<GuideLayer>() != nullptr; }},
            {"level01", [&] { return shown<ModalLayer>() == nullptr; }},
            {"level01-hint", [&] { return panel()->getMessageNode()->getChildrenCount() > 0; }},
            {"level01-stone-lifted",
             [&] { return runningLevel()->getStone()->getPositionY() > at(0, -112).y; }},
            {"level01-store-remove-ads",
             [&] { return shown<StoreLayer>() && shown<StoreLayer>()->isRemoveAdsForm(); }},
            {"level01-store-video",
             [&] { return shown<StoreLayer>() && !shown<StoreLayer>()->isRemoveAdsForm(); }},
            {"level01-share", [&] { return panel()->getShareLayer()->isShareMenuOpen(); }},
            {"level01-pause", [&] { return shown<ModalLayer4Menu>() != nullptr; }},
            {"level01-success", [&] { return shown<ModalLayer4GameWin>() != nullptr; }},
        };
        const auto check = expected.find(name);
        ASSERT_NE(check, expected.end()) << "no expectation for the shot " << name;
        EXPECT_TRUE(check->second()) << "the screen at shot " << name;
    });
    EXPECT_EQ(reported.wins, std::vector<int>{1});
    EXPECT_EQ(shots.size(), 9u);
    EXPECT_EQ(config().getScore(), 120) << "150 - 40 for the hint + 10 for the win";
    EXPECT_EQ(LevelControler::shareControler()->getLastLevelTag(), 2);
    EXPECT_FALSE(stage::Director::shared().isPaused());
}

// The sensor levels: each script wins its level, and its lose script loses it, with
// the screen at every shot as the script's comments say.
TEST_F(Walkthrough, TheSensorLevelsAreWonAndLostThroughRealInput) {
    const auto stoneShown = [&] { return runningLevel()->getStone()->isVisible(); };
    const auto stoneRight = [&] { return runningLevel()->getStone()->getPositionX() > at(69, 0).x; };
    const auto stoneLeft = [&] { return runningLevel()->getStone()->getPositionX() < at(69, 0).x; };
    const auto stoneDown = [&] { return runningLevel()->getStone()->getPositionY() < at(0, -112).y; };
    const auto stoneUp = [&] { return runningLevel()->getStone()->getPositionY() > at(0, -112).y; };
    const auto playing = [&] { return shown<ModalLayer>() == nullptr && !runningLevel()->getIsGameOver(); };
    const auto crashed = [&] { return played("boom.mp3") + played("collide_stone.mp3") > 0 && playing(); };
    const auto wonDialog = [&] { return shown<ModalLayer4GameWin>() != nullptr; };
    const auto lostDialog = [&] { return shown<ModalLayer4GameOver>() != nullptr; };
    const std::map<std::string, std::function<bool()>> expected = {
        {"level15", [&] { return playing() && stoneLeft(); }},
        {"level15-tilted", [&] { return stoneShown() && played("stone_roll.mp3") == 2; }},
        {"level15-stone-gone", [&] { return !stoneShown(); }},
        {"level15-success", wonDialog},
        {"level15-crash", crashed},
        {"level15-lost", lostDialog},
        {"level23", playing},
        {"level23-stone-lifted", stoneUp},
        {"level23-rolling", [&] { return stoneShown() && stoneRight(); }},
        {"level23-success", wonDialog},
        {"level23-crash", crashed},
        {"level23-lost", lostDialog},
        {"level24", playing},
        {"level24-sinking", [&] { return stoneShown() && stoneDown(); }},
        {"level24-stone-gone", [&] { return !stoneShown(); }},
        {"level24-success", wonDialog},
        {"level24-crash", crashed},
        {"level24-lost", lostDialog},
    };
    struct Script {
        int level;
        const char* file;
        bool wins;
    };
    for (const Script& s : {Script{15, "level15.txt", true}, Script{15, "level15-lose.txt", false},
                            Script{23, "level23.txt", true}, Script{23, "level23-lose.txt", false},
                            Script{24, "level24.txt", true}, Script{24, "level24-lose.txt", false}}) {
        SCOPED_TRACE(s.file);
        reported.wins.clear();
        reported.overs.clear();
        stage.audio().clearHistory();
        startLevel(s.level);
        play(s.file, [&](const std::string& name) {
            const auto check = expected.find(name);
            ASSERT_NE(check, expected.end()) << "no expectation for the shot " << name;
            EXPECT_TRUE(check->second()) << "the screen at shot " << name;
        });
        EXPECT_EQ(reported.wins, s.wins ? std::vector<int>{s.level} : std::vector<int>{});
        EXPECT_EQ(reported.overs, s.wins ? std::vector<int>{} : std::vector<int>{s.level});
    }
}

}  // namespace
