// GameSceneWeakenedWeight: level 9, the heavyweight. The stone is a weight that reads
// 200Kg: a "2       g" label with "00K" filling its gap. Pull the "00K" down off the
// stone and it drops away; the weight now reads 2 g, shrinks to a fifth and no longer
// stops the car. A car that meets the full weight crashes. The stone, or the writing
// pulled upwards, lifts the whole weight for 0.6 s at most.
//
// Geometry from the art: the stone (127 x 131) stands on its bottom edge at centre +
// (69, -173); the writing sits at its middle, (63.5, 65.5) in the stone's space, so
// the "00K" comes off once it is pulled down by more than 65.5 (its centre below the
// stone's bottom). After that the stone is still in the way for 0.9 s: a 0.4 s pause,
// then it shrinks from 1 to 0.2 in 0.8 s and stops counting below 0.5. A car tapped
// at the start reaches the weight 2.41 s later (crash boxes at x -209 and 10.6), so
// the writing must come off within 1.5 s of the tap.
//
// Changed from the first design: the writing is set in the round Latin face in both
// languages (in the Chinese face its seven spaces grow so wide that the "2" and the
// "g" hang off the stone), and a cancelled touch lets go as a lifted finger does, where
// it used to change nothing: a writing held when a dialog opened stayed half pulled,
// and no finger could take hold of it or of the stone again.
#pragma once

#include "levels/framework/GameScene.hpp"
#include "stage/core/Ref.hpp"
#include "stage/scene/Label.hpp"

class GameSceneWeakenedWeight : public Level<GameSceneWeakenedWeight> {
  public:
    static constexpr int kTag = 9;
    static constexpr const char* kSection = "Level_WeakenedWeight";
    static constexpr LevelInput kInput = LevelInput::MultiTouch;
    // While dragged the weight may go 2 below where it stands.
    static constexpr float kDragFloorDy = -175;
    static constexpr float kHoldSeconds = 0.6f;
    // Below this scale the shrinking weight is no obstacle.
    static constexpr float kObstacleScale = 0.5f;

    void onExit() override;
    void update(float dt) override;
    void touchesBegan(const stage::TouchList& touches) override;
    void touchesMoved(const stage::TouchList& touches) override;
    void touchesEnded(const stage::TouchList& touches) override;
    void initScene() override;

    // The "00K" while it is on the weight; null once it has come off.
    [[nodiscard]] virtual stage::Label* getLabel_00k() const { return label00k_.get(); }
    virtual void setLabel_00k(stage::Label* label) { label00k_ = label; }

    // Drops a lifted weight back where it stands (also the hold timer).
    void stoneFall(float unused = 0);

  private:
    [[nodiscard]] bool onLabel(const stage::Touch* touch) const;
    void pullLabel(float pulledBy);
    void release(const stage::TouchList& touches);

    stage::Ref<stage::Label> label00k_;
    stage::Touch* labelTouch_ = nullptr;  // held in the touch set while down
    stage::Touch* stoneTouch_ = nullptr;
};
