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

template <class Level>
GameScene* make() {
    return Level::create();
}

// One row per level. A new level is one file pair and its row here.
constexpr LevelRow kLevels[] = {
    {1, "GameSceneDifferentLayer", &make<GameSceneDifferentLayer>},
    {2, "GameScenePushStoneAway", &make<GameScenePushStoneAway>},
    {3, "GameSceneBreakGround", &make<GameSceneBreakGround>},
    {4, "GameSceneBlowUpStone", &make<GameSceneBlowUpStone>},
    {5, "GameSceneLightningStone", &make<GameSceneLightningStone>},
    {6, "GameSceneHoldBack", &make<GameSceneHoldBack>},
    {7, "GameSceneBreakStone", &make<GameSceneBreakStone>},
    {8, "GameSceneSlopeHill", &make<GameSceneSlopeHill>},
    {9, "GameSceneWeakenedWeight", &make<GameSceneWeakenedWeight>},
    {10, "GameSceneCoverStone", &make<GameSceneCoverStone>},
    {11, "GameSceneExplosiveCharge", &make<GameSceneExplosiveCharge>},
    {12, "GameSceneFlyingCar", &make<GameSceneFlyingCar>},
    {13, "GameSceneRescueMonkey", &make<GameSceneRescueMonkey>},
    {14, "GameSceneHitStonesOut", &make<GameSceneHitStonesOut>},
    {15, "GameSceneTiltPhone", &make<GameSceneTiltPhone>},
    {16, "GameSceneDragCar", &make<GameSceneDragCar>},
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
