#include "levels/framework/LevelControler.hpp"

#include <optional>
#include <utility>

#include "app/GameConfig.hpp"
#include "app/LevelLookup.hpp"
#include "levels/framework/GameScene.hpp"
#include "levels/framework/LevelTable.hpp"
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

// The application services ask about levels through LevelLookup; these are the answers.
void answerLevelLookups() {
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
    const stage::SettingsStore& store = stage::SettingsStore::shared();
    currentLevelTag_ = store.getIntegerForKey(GameConfig::kKeyCurrentLevel, kFirstLevel);
    lastLevelTag_ = store.getIntegerForKey(GameConfig::kKeyLastLevel, kFirstLevel);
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
