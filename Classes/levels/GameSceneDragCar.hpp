// GameSceneDragCar: level 16, special delivery. The car itself can be picked up:
// carry it over the stone, let go behind it, and it drops onto the road and drives on
// to the signpost. The stone lifts only straight up and only for a moment. A car let
// go in front of the stone drives into it (a crash on the road); a car or stone that
// meet in the air blow the car apart (tiles shuffle, then the failure dialog).
//
// Geometry from the art (offsets from the window centre): the car (220 x 118) stands
// on its road line y -123, its crash box is its box without the rear 68 and the
// bottom 21, so x - 42 ... x + 110 and y - 38 upwards. The stone (127 x 131) at
// (69, -112) shrunk by 8 % covers x 15.66 ... 122.34 and y -167.02 ... -56.98. So:
// - carried across, the car must be more than 104.02 above its road line (y > -18.98);
// - let go, it must be right of x 164.34 to drop clear of the stone;
// - the car is held within x -456 ... 456 and never below its road line.
//
// A held car that the game lets go (a dialog opens, the car reaches the signpost in
// the finger) is not driven off: it settles onto the road, or, won, stays where it
// won, with no engine started in the win frame. A touch the system cancels still
// drops the car and drives it, as a lifted finger does.
#pragma once

#include "levels/framework/GameScene.hpp"
#include "stage/core/Ref.hpp"

class GameSceneDragCar : public Level<GameSceneDragCar> {
  public:
    static constexpr int kTag = 16;
    static constexpr const char* kSection = "Level_DragCar";
    static constexpr LevelInput kInput = LevelInput::MultiTouch;
    static constexpr float kCarRoadDy = -123;
    static constexpr float kStoneFloorDy = -112;
    static constexpr float kCarReach = 456;
    static constexpr float kStoneHoldSeconds = 0.8f;
    static constexpr float kSettleSeconds = 0.8f;

    void onExit() override;
    void update(float dt) override;
    void touchesBegan(const stage::TouchList& touches) override;
    void touchesMoved(const stage::TouchList& touches) override;
    void touchesEnded(const stage::TouchList& touches) override;

    // Drops a lifted stone home; the finger that held it loses it (also the hold timer).
    void stoneFall(float unused = 0);
    // Drops the let-go car onto its road line and drives it off to the right.
    void drivingAutomatic();

  private:
    void release(const stage::TouchList& touches);
    void crashOnTheRoad();
    void settleOnTheRoad();

    stage::Touch* stoneTouch_ = nullptr;  // held in the touch set while down
    stage::Touch* carTouch_ = nullptr;
    int carSoundId_ = 0;
};
