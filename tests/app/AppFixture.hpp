// AppFixture: a fresh game for every test: a headless stage with a manual clock, an
// in-memory settings store, the game state loaded from it, and a recorder in place of
// the platform shell.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/FirstScreen.hpp"
#include "app/GameConfig.hpp"
#include "app/JniUtil.hpp"
#include "app/LevelLookup.hpp"
#include "stage/platform/MemorySettingsStore.hpp"
#include "stage/platform/SettingsStore.hpp"
#include "stage/testkit/TestStage.hpp"

class AppFixture : public ::testing::Test {
  protected:
    AppFixture() {
        stage::SettingsStore::setShared(&store);
        GameConfig::purgeConfig();
        LevelLookup::restoreDefaults();
        FirstScreen::restoreDefaults();
        JniUtil::setReceiver([this](const std::string& json) { sent.push_back(json); });
    }

    ~AppFixture() override {
        JniUtil::setReceiver(nullptr);
        LevelLookup::restoreDefaults();
        FirstScreen::restoreDefaults();
        GameConfig::purgeConfig();
        stage::SettingsStore::setShared(nullptr);
    }

    // The state as a new launch would load it from the store.
    GameConfig& relaunchConfig() {
        GameConfig::purgeConfig();
        return config();
    }
    static GameConfig& config() { return *GameConfig::shareConfig(); }

    stage::testkit::TestStage stage;
    stage::MemorySettingsStore store;
    std::vector<std::string> sent;
};
