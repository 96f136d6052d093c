/*
 * Maps a level's tag to the row that describes it: its tag, class name, creating function and
 * sprite sheet. Nothing is built when the table is set up; a row holds a pointer to a function,
 * and a scene comes into being when a caller calls it. The table is constant and fixed at compile
 * time, so lookups share no changing state and need no set-up call first.
 */
#include "levels/framework/LevelTable.hpp"

#include <iterator>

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
#include "levels/framework/LevelControler.hpp"

namespace {

// Gives the level classes creators of one and the same type. A create() that returns its own
// class, as GameSceneWeakenedWeight's does, has a different function type from its neighbours and
// could not sit in a common column; here the result is converted to GameScene* on return.
template <class Level>
GameScene* make() {
    return Level::create();
}

// One row per level. A new level is one file pair and its row here.
constexpr LevelRow kLevels[] = {
    {1, "GameSceneDifferentLayer", &make<GameSceneDifferentLayer>, GameScene::kSceneSheet},
    {2, "GameScenePushStoneAway", &make<GameScenePushStoneAway>, GameScene::kSceneSheet},
    {3, "GameSceneBreakGround", &make<GameSceneBreakGround>, GameScene::kSceneSheet},
    {4, "GameSceneBlowUpStone", &make<GameSceneBlowUpStone>, GameScene::kSceneSheet},
    {5, "GameSceneLightningStone", &make<GameSceneLightningStone>, GameScene::kSceneSheet},
    {6, "GameSceneHoldBack", &make<GameSceneHoldBack>, GameScene::kSceneSheet},
    {7, "GameSceneBreakStone", &make<GameSceneBreakStone>, GameScene::kSceneSheet},
    {8, "GameSceneSlopeHill", &make<GameSceneSlopeHill>, GameScene::kSceneSheet},
    {9, "GameSceneWeakenedWeight", &make<GameSceneWeakenedWeight>, GameScene::kSceneSheet},
    {10, "GameSceneCoverStone", &make<GameSceneCoverStone>, GameScene::kSceneSheet},
    {11, "GameSceneExplosiveCharge", &make<GameSceneExplosiveCharge>, GameScene::kSceneSheet},
    {12, "GameSceneFlyingCar", &make<GameSceneFlyingCar>, GameScene::kSceneSheet},
    {13, "GameSceneRescueMonkey", &make<GameSceneRescueMonkey>, GameScene::kSceneSheet},
    {14, "GameSceneHitStonesOut", &make<GameSceneHitStonesOut>, GameScene::kSceneSheet},
    {15, "GameSceneTiltPhone", &make<GameSceneTiltPhone>, GameScene::kSceneSheet},
    {16, "GameSceneDragCar", &make<GameSceneDragCar>, GameScene::kSceneSheet},
    {17, "GameSceneSeparateGround", &make<GameSceneSeparateGround>, GameScene::kSceneSheet},
    {18, "GameSceneDropHollows", &make<GameSceneDropHollows>, GameScene::kSceneSheet},
    {19, "GameSceneMobileSigns", &make<GameSceneMobileSigns>, GameScene::kSceneSheet},
    {20, "GameSceneTunnel", &make<GameSceneTunnel>, GameScene::kSceneSheet},
    {21, "GameSceneFingerPower", &make<GameSceneFingerPower>, GameScene::kSceneSheet},
    {22, "GameSceneLargerCar", &make<GameSceneLargerCar>, GameScene::kSceneSheet},
    {23, "GameSceneRockStone", &make<GameSceneRockStone>, GameScene::kSceneSheet},
    {24, "GameSceneReverseCover", &make<GameSceneReverseCover>, GameScene::kSceneSheet},
    {25, "GameSceneHitTenTimes", &make<GameSceneHitTenTimes>, GameScene::kSceneSheet},
    {26, "GameSceneFinal", &make<GameSceneFinal>, GameSceneFinal::kSheet},
};
// Stops the build when a row is added or removed without moving kFinalLevel along. It compares the
// count alone, so a repeated or skipped tag would still compile.
static_assert(std::size(kLevels) == LevelControler::kFinalLevel);

}  // namespace

// Compares tags instead of indexing, so row order does not matter and a tag need not equal its
// position plus one. Tag 9 passes eight rows and returns the GameSceneWeakenedWeight row.
const LevelRow* LevelTable::find(int tag) {
    // By reference, because the address of the row is handed out: it points into the static table,
    // stays valid for the whole run and is not the caller's to free.
    for (const LevelRow& row : kLevels)
        if (row.tag == tag) return &row;
    // A tag such as 0 or 27 has no row, so callers must be ready for null.
    return nullptr;
}
