#include "levels/framework/LevelTable.hpp"

#include <iterator>

#include "levels/GameSceneBreakStone.hpp"
#include "levels/GameSceneDifferentLayer.hpp"
#include "levels/GameSceneDropHollows.hpp"
#include "levels/GameSceneFinal.hpp"
#include "levels/GameSceneMobileSigns.hpp"
#include "levels/GameSceneTunnel.hpp"
#include "levels/framework/LevelControler.hpp"

namespace {

template <class Level>
GameScene* make() {
    return Level::create();
}

// One row per level. A new level is one file pair and its row here.
constexpr LevelRow kLevels[] = {
    {1, "GameSceneDifferentLayer", &make<GameSceneDifferentLayer>},
    {2, "GameScenePushStoneAway", nullptr},
    {3, "GameSceneBreakGround", nullptr},
    {4, "GameSceneBlowUpStone", nullptr},
    {5, "GameSceneLightningStone", nullptr},
    {6, "GameSceneHoldBack", nullptr},
    {7, "GameSceneBreakStone", &make<GameSceneBreakStone>},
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
    {18, "GameSceneDropHollows", &make<GameSceneDropHollows>},
    {19, "GameSceneMobileSigns", &make<GameSceneMobileSigns>},
    {20, "GameSceneTunnel", &make<GameSceneTunnel>},
    {21, "GameSceneFingerPower", nullptr},
    {22, "GameSceneLargerCar", nullptr},
    {23, "GameSceneRockStone", nullptr},
    {24, "GameSceneReverseCover", nullptr},
    {25, "GameSceneHitTenTimes", nullptr},
    {26, "GameSceneFinal", &make<GameSceneFinal>},
};
static_assert(std::size(kLevels) == LevelControler::kFinalLevel);

}  // namespace

const LevelRow* LevelTable::find(int tag) {
    for (const LevelRow& row : kLevels)
        if (row.tag == tag) return &row;
    return nullptr;
}
