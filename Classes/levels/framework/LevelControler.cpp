#include "levels/framework/LevelControler.hpp"

#include <algorithm>
#include <optional>
#include <utility>

#include "app/GameConfig.hpp"
#include "app/LevelLookup.hpp"
#include "levels/framework/GameScene.hpp"
#include "levels/framework/LevelTable.hpp"
#include "stage/core/Log.hpp"
#include "stage/core/Ref.hpp"
#include "stage/platform/SettingsStore.hpp"
#include "stage/scene/Scene.hpp"

namespace {

// Held like any other object; a purge lets it go once nothing else holds it.
stage::Ref<LevelControler> g_controler;

void storeInt(const char* key, int value) {
    stage::SettingsStore& store = stage::SettingsStore::shared();
    store.setIntegerForKey(key, value);
    store.flush();
}

// A stored level outside the game (edited, or from a damaged copy) is read as the
// nearest level there is: a last level of 0 would lock every level, the first too,
// with nothing in the game to undo it.
int storedLevel(const char* key) {
    const int stored = stage::SettingsStore::shared().getIntegerForKey(key, LevelControler::kFirstLevel);
    const int level = std::clamp(stored, LevelControler::kFirstLevel, LevelControler::kFinalLevel);
    if (level != stored)
        stage::log("levels: the stored %s is %d, not a level from %d to %d; playing on from %d", key, stored,
                   LevelControler::kFirstLevel, LevelControler::kFinalLevel, level);
    return level;
}

// The application services ask about levels through LevelLookup; these are the answers.
void answerLevelLookups() {
    // The lambdas capture no instance and ask shareControler() on every call, so they stay valid
    // after purgeControler().
    LevelLookup::install({
        [] { return LevelControler::shareControler()->getCurrentLevelTag(); },
        [] { return LevelControler::shareControler()->getLastLevelTag(); },
        [](stage::Node* layer) -> std::optional<int> {
            const auto* level = dynamic_cast<GameScene*>(layer);
            return level ? std::optional<int>(level->getLevelTag()) : std::nullopt;
        },
    });
}

}  // namespace

LevelControler* LevelControler::shareControler() {
    if (!g_controler) {
        auto made = stage::Ref<LevelControler>::adopt(new LevelControler());
        if (!made->init()) return nullptr;
        g_controler = std::move(made);
        answerLevelLookups();
    }
    return g_controler.get();
}

void LevelControler::purgeControler() {
    // Cleared before the old one goes, so that nothing it does on the way asks for it.
    const stage::Ref<LevelControler> old = std::move(g_controler);
}

bool LevelControler::init() {
    currentLevelTag_ = storedLevel(GameConfig::kKeyCurrentLevel);
    lastLevelTag_ = storedLevel(GameConfig::kKeyLastLevel);
    return true;
}

void LevelControler::setCurrentLevelTag(int tag) {
    currentLevelTag_ = tag;
    storeInt(GameConfig::kKeyCurrentLevel, tag);
}

void LevelControler::setLastLevelTag(int tag) {
    lastLevelTag_ = tag;
    storeInt(GameConfig::kKeyLastLevel, tag);
}

GameScene* LevelControler::createLevel(int tag) {
    return LevelTable::rowOrTemplate(tag).kind.create();
}

stage::Scene* LevelControler::getSceneByTag(int tag) const {
    stage::Scene* scene = stage::Scene::create();
    if (GameScene* level = createLevel(tag)) scene->addChild(level);
    return scene;
}

const char* LevelControler::sheetOf(int tag) {
    return LevelTable::rowOrTemplate(tag).kind.sheet;
}

const char* LevelControler::levelClassName(int tag) {
    return LevelTable::rowOrTemplate(tag).kind.className();
}
