// ScreensFixture: a fresh game for every test, met the way a player meets it: the
// real launch handler over the real resources, a headless stage with a manual clock,
// an in-memory settings store, fresh game state and level registry, and a recorder
// of the screens entered, the bridge commands sent and the message boxes shown.
//
//     setLastLevel(9);
//     launch();                          // the title screen
//     tapFrame("play-1.png");            // on to the level map
//     EXPECT_EQ(screen(), "LevelSelectScene");
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "GameTestSupport.hpp"
#include "app/GameApp.hpp"
#include "app/GameConfig.hpp"
#include "app/GameEvents.hpp"
#include "stage/core/EventObserver.hpp"
#include "stage/platform/MemorySettingsStore.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/testkit/TestStage.hpp"

namespace stage {
class MenuItem;
class Sprite;
}  // namespace stage

struct ScreensReported : stage::EventObserver, GameEvents {
    std::vector<std::string> scenes;
    std::vector<std::string> bridges;
    std::vector<std::pair<std::string, std::string>> boxes;  // title, text

    void scene(const std::string& name) override { scenes.push_back(name); }
    void bridge(const std::string& json) override { bridges.push_back(json); }
    void messageBox(const std::string& title, const std::string& text) override {
        boxes.emplace_back(title, text);
    }
    // Whether a command with this "func" was sent to the shell.
    [[nodiscard]] bool sent(const std::string& func) const;
};

class ScreensFixture : public ::testing::Test {
  protected:
    ScreensFixture();
    ~ScreensFixture() override;

    static GameConfig& config() { return *GameConfig::shareConfig(); }
    void setChinese(bool chinese);
    // The furthest opened level, as a player who got that far has it stored.
    void setLastLevel(int tag);

    // The launch handler, then one frame: the first screen is on the stage.
    void launch();
    // `scene` on the stage after one frame (or after its transition, when it has one).
    void show(stage::Scene* scene);
    // The class name of the running scene's first layer ("" when none).
    [[nodiscard]] std::string screen() const;
    [[nodiscard]] stage::Node* screenLayer() const;
    template <class T>
    [[nodiscard]] T* screenAs() const {
        return dynamic_cast<T*>(screenLayer());
    }

    // Taps the middle of a node as a finger would, then runs one frame so that a scene
    // change takes effect.
    void tapNode(const stage::Node* node);
    // Taps the button (or picture) drawn with this sheet frame or file, under `root`
    // (the running scene when null); fails the test when no such picture is shown.
    void tapFrame(const std::string& frame, stage::Node* root = nullptr);
    // The shown picture of this frame or file under `root`, or null.
    [[nodiscard]] stage::Sprite* shownPicture(const std::string& frame, stage::Node* root = nullptr);
    [[nodiscard]] bool showsFrame(const std::string& frame) { return shownPicture(frame) != nullptr; }
    // The shown menu item drawing this frame (its normal picture), or null.
    [[nodiscard]] stage::MenuItem* itemShowing(const std::string& frame, stage::Node* root = nullptr);
    // Every sheet frame or image the screens asked for and did not find.
    [[nodiscard]] std::vector<std::string> missingArt() const { return GameTestSupport::missingArt(stage); }

    stage::testkit::TestStage stage;
    stage::MemorySettingsStore store;
    ScreensReported reported;
    GameApp app;

  private:
    // Last, so that it is set up after the stage and the app and torn down before them.
    GameTestSupport services_{store, reported, reported};
};
