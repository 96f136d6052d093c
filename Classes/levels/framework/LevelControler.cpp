#include "levels/framework/LevelControler.hpp"

#include <iterator>
#include <optional>

#include "app/GameConfig.hpp"
#include "app/LevelLookup.hpp"
#include "levels/GameSceneBlowUpStone.hpp"
#include "levels/GameSceneBreakGround.hpp"
#include "levels/GameSceneDifferentLayer.hpp"
#include "levels/GameSceneFinal.hpp"
#include "levels/GameScenePushStoneAway.hpp"
#include "levels/framework/GameSceneTemplate.hpp"
#include "stage/platform/SettingsStore.hpp"
#include "stage/scene/Scene.hpp"

namespace {

struct LevelRow {
    int tag;
    const char* className;
    GameScene* (*create)();
};

template <class Level>
GameScene* make() {
    return Level::create();
}

// Every level, in the order the player meets them. A level whose class is not built
// yet is played as the template level until it is.
constexpr LevelRow kLevels[] = {
    {1, "GameSceneDifferentLayer", &make<GameSceneDifferentLayer>},
    {2, "GameScenePushStoneAway", &make<GameScenePushStoneAway>},
    {3, "GameSceneBreakGround", &make<GameSceneBreakGround>},
    {4, "GameSceneBlowUpStone", &make<GameSceneBlowUpStone>},
    {5, "GameSceneLightningStone", nullptr},
    {6, "GameSceneHoldBack", nullptr},
    {7, "GameSceneBreakStone", nullptr},
    {8, "GameSceneSlopeHill", nullptr},
    {9, "GameSceneWeakenedWeight", nullptr},
    {10, "GameSceneCoverStone", nullptr},
    {11, "GameSceneExplosiveCharge", nullptr},
    {12, "GameSceneFlyingCar", nullptr},
    {13, "GameSceneRescueMonkey", nullptr},
    {14, "GameSceneHitStonesOut", nullptr},
    {15, "GameSceneTiltPhone", nullptr},
    {16, "GameSceneDragCar", nullptr},
    {17, "GameSceneSeparateGround", nullptr},
    {18, "GameSceneDropHollows", nullptr},
    {19, "GameSceneMobileSigns", nullptr},
    {20, "GameSceneTunnel", nullptr},
    {21, "GameSceneFingerPower", nullptr},
    {22, "GameSceneLargerCar", nullptr},
    {23, "GameSceneRockStone", nullptr},
    {24, "GameSceneReverseCover", nullptr},
    {25, "GameSceneHitTenTimes", nullptr},
    {26, "GameSceneFinal", &make<GameSceneFinal>},
};
static_assert(std::size(kLevels) == LevelControler::kFinalLevel);

const LevelRow* rowOf(int tag) {
    for (const LevelRow& row : kLevels)
        if (row.tag == tag) return &row;
    return nullptr;
}

LevelControler* g_controler = nullptr;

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
        auto* controler = new LevelControler();
        if (!controler->init()) {
            controler->release();
            return nullptr;
        }
        g_controler = controler;
        answerLevelLookups();
    }
    return g_controler;
}

void LevelControler::purgeControler() {
    if (!g_controler) return;
    LevelControler* old = g_controler;
    g_controler = nullptr;
    old->release();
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
    const LevelRow* row = rowOf(tag);
    if (row && row->create) return row->create();
    return GameSceneTemplate::create();
}

stage::Scene* LevelControler::getSceneByTag(int tag) const {
    if (!rowOf(tag)) return GameSceneTemplate::scene();
    stage::Scene* scene = stage::Scene::create();
    if (GameScene* level = createLevel(tag)) scene->addChild(level);
    return scene;
}

const char* LevelControler::levelClassName(int tag) {
    const LevelRow* row = rowOf(tag);
    return row ? row->className : "GameSceneTemplate";
}

bool LevelControler::isLevelBuilt(int tag) {
    const LevelRow* row = rowOf(tag);
    return row && row->create;
}
