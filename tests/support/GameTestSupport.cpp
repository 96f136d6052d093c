/*
 * Puts the game's process-wide state into a known condition for the length of one test and resets
 * it afterwards. The constructor plugs in the test's own store and observers, drops shared objects
 * left by earlier tests and makes random choices repeatable; the destructor undoes these steps in
 * reverse order. Sprite frames go into the director current at construction, so a stage that makes
 * a fresh director has to come first.
 */
#include "GameTestSupport.hpp"

#include <algorithm>

#include "app/FirstScreen.hpp"
#include "app/GameConfig.hpp"
#include "app/GameEvents.hpp"
#include "app/JniUtil.hpp"
#include "app/LevelLookup.hpp"
#include "levels/framework/GameRandom.hpp"
#include "levels/framework/LevelControler.hpp"
#include "stage/core/EventObserver.hpp"
#include "stage/platform/SettingsStore.hpp"
#include "stage/resources/SpriteFrameCache.hpp"
#include "stage/scene/Director.hpp"
#include "stage/testkit/TestStage.hpp"

// Only the addresses of the three arguments are passed on, so they must outlive this object.
GameTestSupport::GameTestSupport(stage::SettingsStore& store, stage::EventObserver& observer,
                                 GameEvents& events) {
    stage::SettingsStore::setShared(&store);
    GameConfig::purgeConfig();
    LevelControler::purgeControler();
    LevelLookup::restoreDefaults();
    FirstScreen::restoreDefaults();
    GameRandom::fixSeed(7);
    JniUtil::setReceiver([](const std::string&) {});
    previousObserver_ = stage::setEventObserver(&observer);
    previousEvents_ = setGameEvents(&events);
    // What the launch loads once for the whole run, for the tests that show a level
    // or a screen without launching.
    stage::SpriteFrameCache& frames = stage::Director::shared().spriteFrameCache();
    frames.addSpriteFramesWithFile("game_resoure.plist");
    frames.addSpriteFramesWithFile("level_select.plist");
}

// The two observers go back to what was set before, but the store and the receiver are cleared,
// whatever they were earlier.
GameTestSupport::~GameTestSupport() {
    setGameEvents(previousEvents_);
    stage::setEventObserver(previousObserver_);
    JniUtil::setReceiver(nullptr);
    GameRandom::fixSeed(std::nullopt);
    FirstScreen::restoreDefaults();
    LevelLookup::restoreDefaults();
    LevelControler::purgeControler();
    GameConfig::purgeConfig();
    stage::SettingsStore::setShared(nullptr);
}

std::vector<std::string> GameTestSupport::missingArt(const stage::testkit::TestStage& stage) {
    std::vector<std::string> missing;
    for (const std::string& line : stage.logLines()) {
        for (const char* marker : {"no sprite frame named \"", "cannot load image \""}) {
            const auto at = line.find(marker);
            if (at == std::string::npos) continue;
            const auto from = at + std::char_traits<char>::length(marker);
            // The marker includes the opening quote, so the name runs from there to the next
            // quote. If there is none, substr takes the rest of the line.
            const std::string name = line.substr(from, line.find('"', from) - from);
            // Keeps each name once, in order of first appearance.
            if (std::find(missing.begin(), missing.end(), name) == missing.end()) missing.push_back(name);
        }
    }
    return missing;
}
