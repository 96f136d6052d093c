/*
 * Maps a level's tag to what is needed to build and describe that level: a function that creates
 * its scene, one that gives its class name, and its sprite sheet. The templates at the top derive
 * these from a level class at compile time, kLevels pairs them with tags, and the two lookups hand
 * out rows of that constant table without copying.
 */
#include "levels/framework/LevelTable.hpp"

#include <iterator>
#include <string>
#include <type_traits>
#include <typeinfo>

#include "levels/GameSceneBlowUpStone.hpp"
#include "levels/GameSceneBreakGround.hpp"
#include "levels/GameSceneBreakStone.hpp"
#include "levels/GameSceneCoverStone.hpp"
#include "levels/GameSceneDifferentLayer.hpp"
#include "levels/GameSceneDragCar.hpp"
#include "levels/GameSceneDropHollows.hpp"
#include "levels/GameSceneExplosiveCharge.hpp"
#include "levels/GameSceneFinal.hpp"
#include "levels/GameSceneFingerPower.hpp"
#include "levels/GameSceneFlyingCar.hpp"
#include "levels/GameSceneHitStonesOut.hpp"
#include "levels/GameSceneHitTenTimes.hpp"
#include "levels/GameSceneHoldBack.hpp"
#include "levels/GameSceneLargerCar.hpp"
#include "levels/GameSceneLightningStone.hpp"
#include "levels/GameSceneMobileSigns.hpp"
#include "levels/GameScenePushStoneAway.hpp"
#include "levels/GameSceneRescueMonkey.hpp"
#include "levels/GameSceneReverseCover.hpp"
#include "levels/GameSceneRockStone.hpp"
#include "levels/GameSceneSeparateGround.hpp"
#include "levels/GameSceneSlopeHill.hpp"
#include "levels/GameSceneTiltPhone.hpp"
#include "levels/GameSceneTunnel.hpp"
#include "levels/GameSceneWeakenedWeight.hpp"
#include "levels/framework/GameSceneTemplate.hpp"
#include "levels/framework/LevelControler.hpp"
#include "stage/core/EventObserver.hpp"

namespace {

// Gives each level class a plain function of one signature, whatever type its create() returns, so
// its address fits in the table. A null from a failed create() is passed on.
template <class Level>
GameScene* make() {
    return Level::create();
}

// Each level class gets its own static string, filled on the first call, so the returned pointer
// outlives the call. The caller must not free it.
template <class Level>
const char* nameOf() {
    static const std::string name = stage::className(typeid(Level));
    return name.c_str();
}

// The road sheet, unless the level names its own (`kSheet`).
template <class Level, class = void>
struct SheetOf {
    static constexpr const char* value = GameScene::kSceneSheet;
};
// Chosen when Level::kSheet exists, inherited or its own: void_t then yields void and matches the
// default argument. Otherwise substitution fails without an error and the primary template
// applies.
template <class Level>
struct SheetOf<Level, std::void_t<decltype(Level::kSheet)>> {
    static constexpr const char* value = Level::kSheet;
};

template <class Level>
constexpr LevelKind kKind{&make<Level>, &nameOf<Level>, SheetOf<Level>::value};

// One row per level. A new level is one file pair and its row here; until its trick
// is written it can start as a copy of the template's pair.
constexpr LevelRow kLevels[] = {
    {GameSceneTemplate::kTag, kKind<GameSceneTemplate>},
    {1, kKind<GameSceneDifferentLayer>},
    {2, kKind<GameScenePushStoneAway>},
    {3, kKind<GameSceneBreakGround>},
    {4, kKind<GameSceneBlowUpStone>},
    {5, kKind<GameSceneLightningStone>},
    {6, kKind<GameSceneHoldBack>},
    {7, kKind<GameSceneBreakStone>},
    {8, kKind<GameSceneSlopeHill>},
    {9, kKind<GameSceneWeakenedWeight>},
    {10, kKind<GameSceneCoverStone>},
    {11, kKind<GameSceneExplosiveCharge>},
    {12, kKind<GameSceneFlyingCar>},
    {13, kKind<GameSceneRescueMonkey>},
    {14, kKind<GameSceneHitStonesOut>},
    {15, kKind<GameSceneTiltPhone>},
    {16, kKind<GameSceneDragCar>},
    {17, kKind<GameSceneSeparateGround>},
    {18, kKind<GameSceneDropHollows>},
    {19, kKind<GameSceneMobileSigns>},
    {20, kKind<GameSceneTunnel>},
    {21, kKind<GameSceneFingerPower>},
    {22, kKind<GameSceneLargerCar>},
    {23, kKind<GameSceneRockStone>},
    {24, kKind<GameSceneReverseCover>},
    {25, kKind<GameSceneHitTenTimes>},
    {26, kKind<GameSceneFinal>},
};
// The template's row plus levels 1 to 26 make 27 rows, so kFinalLevel must be 26. This counts
// rows; it does not compare their tags.
static_assert(std::size(kLevels) == LevelControler::kFinalLevel + 1);

}  // namespace

const LevelRow* LevelTable::find(int tag) {
    for (const LevelRow& row : kLevels)
        if (row.tag == tag) return &row;
    // Null tells the caller that no row has this tag.
    return nullptr;
}

const LevelRow& LevelTable::rowOrTemplate(int tag) {
    const LevelRow* row = find(tag);
    // The fallback is taken by position, so the template's row must stay first in kLevels.
    return row ? *row : kLevels[0];
}
