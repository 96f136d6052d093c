// GameSceneBreakStone: level 7. The stone can be pulled straight up and held there;
// let go from high up, it cracks when it lands, deeper with every high fall, and the
// tenth one smashes it. Then the car drives through. A car that meets a standing
// stone crashes, and a stone held up is dropped (harmlessly) as the car comes close.
//
// Geometry, from the art: the stone (127 x 131) rests at 208 in a 640-high window; a
// high fall needs its centre at 360 or more when the finger lets go, 152 above rest,
// where its foot (294.5) is well above the car's roof. The car's crash box stops at
// 254 and the stone's reaches 62.9 below its centre, so a stone held above 316.9
// would let the car pass under it: that is why it drops once the car is within 100.
// The crack pictures (stoneCrack1..3, stoneShatter1..3) keep the stone's size.
#pragma once

#include "levels/framework/GameScene.hpp"
#include "stage/core/Integer.hpp"

class GameSceneBreakStone : public Level<GameSceneBreakStone> {
  public:
    static constexpr int kTag = 7;
    static constexpr const char* kSection = "Level_BreakStone";
    static constexpr LevelInput kInput = LevelInput::SingleTouch;
    static constexpr int kStrength = 10;
    // A release with the stone's centre at least this high (screen units, whatever the
    // window) is a high fall.
    static constexpr float kHighFallY = 360;
    // The car this close in x drops a stone held more than kHeldRise above its rest.
    static constexpr float kNearCar = 100;
    static constexpr float kHeldRise = 32;
    static constexpr float kShatterFrameSeconds = 0.1f;
    static constexpr float kFadeSeconds = 0.5f;

    void initScene() override;
    void update(float dt) override;
    bool touchBegan(stage::Touch* touch) override;
    void touchMoved(stage::Touch* touch) override;
    void touchEnded(stage::Touch* touch) override;

    using GameScene::stoneOnFloor;
    // The end of a fall: `strength` is the stone's strength before a high fall, null
    // after a harmless one.
    void stoneOnFloor(stage::Integer* strength);

  private:
    void release();
    void drop(stage::Integer* strength);
    [[nodiscard]] float restY() const;
};
