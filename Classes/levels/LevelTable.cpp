#include "levels/framework/LevelTable.hpp"

#include <iterator>

#include "levels/GameSceneBreakStone.hpp"
#include "levels/GameSceneDifferentLayer.hpp"
#include "levels/GameSceneDropHollows.hpp"
#include "levels/GameSceneExplosiveCharge.hpp"
#include "levels/GameSceneFinal.hpp"
#include "levels/GameSceneFingerPower.hpp"
#include "levels/GameSceneHitTenTimes.hpp"
#include "levels/GameSceneHoldBack.hpp"
#include "levels/GameSceneLargerCar.hpp"
#include "levels/GameSceneMobileSigns.hpp"
#include "levels/GameSceneRescueMonkey.hpp"
#include "levels/GameSceneReverseCover.hpp"
#include "levels/GameSceneRockStone.hpp"
#include "levels/GameSceneSeparateGround.hpp"
#include "levels/GameSceneSlopeHill.hpp"
#include "levels/GameSceneTiltPhone.hpp"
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
    {6, "GameSceneHoldBack", &make<GameSceneHoldBack>},
    {7, "GameSceneBreakStone", &make<GameSceneBreakStone>},
    {8, "GameSceneSlopeHill", &make<GameSceneSlopeHill>},
    {9, "GameSceneWeakenedWeight", nullptr},
    {10, "GameSceneCoverStone", nullptr},
    {11, "GameSceneExplosiveCharge", &make<GameSceneExplosiveCharge>},
    {12, "GameSceneFlyingCar", nullptr},
    {13, "GameSceneRescueMonkey", &make<GameSceneRescueMonkey>},
    {14, "GameSceneHitStonesOut", nullptr},
    {15, "GameSceneTiltPhone", &make<GameSceneTiltPhone>},
    {16, "GameSceneDragCar", nullptr},
    {17, "GameSceneSeparateGround", &make<GameSceneSeparateGround>},
    {18, "GameSceneDropHollows", &make<GameSceneDropHollows>},
    {19, "GameSceneMobileSigns", &make<GameSceneMobileSigns>},
    {20, "GameSceneTunnel", &make<GameSceneTunnel>},
    {21, "GameSceneFingerPower", &make<GameSceneFingerPower>},
    {22, "GameSceneLargerCar", &make<GameSceneLargerCar>},
    {23, "GameSceneRockStone", &make<GameSceneRockStone>},
    {24, "GameSceneReverseCover", &make<GameSceneReverseCover>},
    {25, "GameSceneHitTenTimes", &make<GameSceneHitTenTimes>},
    {26, "GameSceneFinal", &make<GameSceneFinal>},
};
static_assert(std::size(kLevels) == LevelControler::kFinalLevel);

}  // namespace

const LevelRow* LevelTable::find(int tag) {
    for (const LevelRow& row : kLevels)
        if (row.tag == tag) return &row;
    return nullptr;
}
