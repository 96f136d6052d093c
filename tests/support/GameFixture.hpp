// GameFixture: a fresh game for every test, played like a player plays it: a
// headless stage with a manual clock over the real resources, an in-memory settings
// store, fresh game state and level registry, the launch atlases loaded, a recorder
// for everything the game reports (scenes, dialogs, wins, coins, bridge commands,
// sounds, message boxes), and helpers to start levels and tap at screen offsets.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GameTestSupport.hpp"
#include "app/GameConfig.hpp"
#include "app/GameEvents.hpp"
#include "levels/framework/GameScene.hpp"
#include "levels/framework/PanelLayer.hpp"
#include "stage/core/EventObserver.hpp"
#include "stage/platform/MemorySettingsStore.hpp"
#include "stage/testkit/TestStage.hpp"

// Everything the game reported, in order. (Sounds and message boxes are the audio
// player's and the platform's to report; tests read them from the test stage.)
struct Reported : stage::EventObserver, GameEvents {
    std::vector<std::string> scenes, dialogs, bridges, hints;
    std::vector<int> wins, overs;
    std::vector<std::pair<int, int>> scores;  // value, delta

    void scene(const std::string& name) override { scenes.push_back(name); }
    void dialog(const std::string& name) override { dialogs.push_back(name); }
    void win(int level) override { wins.push_back(level); }
    void over(int level) override { overs.push_back(level); }
    void score(int value, int delta) override { scores.emplace_back(value, delta); }
    void bridge(const std::string& json) override { bridges.push_back(json); }
    void hint(const std::string& text) override { hints.push_back(text); }

    [[nodiscard]] bool sent(const std::string& json) const;
};

class GameFixture : public ::testing::Test {
  protected:
    GameFixture();
    ~GameFixture() override;

    static GameConfig& config() { return *GameConfig::shareConfig(); }
    void setChinese(bool chinese);

    // The level of `tag` through the registry, on the stage after one frame.
    GameScene* startLevel(int tag);
    // Level 1 with its guide closed, as a player starts playing it.
    GameScene* startFirstLevelAndCloseGuide();
    [[nodiscard]] GameScene* runningLevel() const;
    [[nodiscard]] PanelLayer* panel() const;
    // The text of the panel's hint card on show, "" when none.
    [[nodiscard]] std::string hintCard() const;

    // Screen places as offsets from the window centre, the way the screens are laid out.
    [[nodiscard]] stage::Vec2 at(float dx, float dy) const { return stage.center() + stage::Vec2(dx, dy); }
    void tapAt(float dx, float dy) { stage.tap(at(dx, dy)); }
    void tapNode(const stage::Node* node);
    // How often the effect or track was started.
    [[nodiscard]] int played(const std::string& file) const;
    // The last message box shown, as {text, title} ({} when none).
    [[nodiscard]] stage::HeadlessPlatform::Box lastMessageBox() const;
    // Seconds of game time in whole frames.
    void runFor(float seconds) { stage.runFor(seconds); }

    // The first node of class T on the stage that is shown (null when none).
    template <class T>
    T* shown() {
        return static_cast<T*>(stage.findNode(
            [](stage::Node* n) { return dynamic_cast<T*>(n) && stage::testkit::TestStage::isShown(n); }));
    }
    // Whether the running level is won within `seconds` of game time (0: as it stands):
    // its success dialog shows and its win was reported. lostWithin: its failure dialog
    // and its failure.
    bool wonWithin(float seconds);
    bool lostWithin(float seconds);
    // Whether the last frame (or the last render target) drew this sheet frame.
    [[nodiscard]] bool drewFrame(const std::string& frame, bool inTarget = false) const;
    // Every "no sprite frame" and "cannot load image" line so far: the art the game
    // asked for that is not there.
    [[nodiscard]] std::vector<std::string> missingArt() const { return GameTestSupport::missingArt(stage); }

    stage::testkit::TestStage stage;
    stage::MemorySettingsStore settings;
    Reported reported;
    std::string writable;

  private:
    // Last, so that it is set up after the stage and torn down before it.
    GameTestSupport services_{settings, reported, reported};
};
