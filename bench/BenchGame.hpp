// BenchGame: what the game benchmarks share: a log that keeps only the first sign of
// missing art, and the game's services set up and dropped the way the desktop
// program sets them up (settings in memory, a fixed seed, the bridge answered by
// nobody).
//
//     bench::startGameServices(settings, "knotwork_game_bench");   // the writable folder
//     ... frames ...
//     bench::stopGameServices();
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <system_error>

#include "app/GameConfig.hpp"
#include "app/JniUtil.hpp"
#include "levels/framework/GameRandom.hpp"
#include "levels/framework/LevelControler.hpp"
#include "stage/core/Log.hpp"
#include "stage/platform/SettingsStore.hpp"
#include "stage/resources/FileSystem.hpp"
#include "stage/scene/Director.hpp"

namespace bench {

// A level logs a dozen lines as it enters; only the first sign of missing art is kept,
// so that a run on unbuilt resources says why instead of timing empty frames.
class QuietLog : public stage::LogSink {
  public:
    void write(const std::string& line) override {
        if (missing.empty() && (line.find("cannot load image") != std::string::npos ||
                                line.find("no sprite frame") != std::string::npos))
            missing = line;
    }
    std::string missing;
};

// The resources, the settings store and fresh game state; gives the writable folder.
inline std::string startGameServices(stage::SettingsStore& settings, const std::string& folderName) {
    std::error_code ec;
    const std::filesystem::path writable = std::filesystem::temp_directory_path(ec) / folderName;
    std::filesystem::create_directories(writable, ec);
    stage::FileSystem::shared().setResourceRoot(KNOTWORK_RESOURCES);
    stage::SettingsStore::setShared(&settings);
    GameConfig::purgeConfig();
    LevelControler::purgeControler();
    GameRandom::fixSeed(7);  // the same cloud drift in every run
    JniUtil::setReceiver([](const std::string&) {});
    return writable.string() + "/";
}

inline void stopGameServices() {
    if (stage::Director::hasInstance()) stage::Director::purge();
    LevelControler::purgeControler();
    GameConfig::purgeConfig();
    stage::SettingsStore::setShared(nullptr);
    JniUtil::setReceiver(nullptr);
    GameRandom::fixSeed(std::nullopt);
}

}  // namespace bench
