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

}  // namespace
