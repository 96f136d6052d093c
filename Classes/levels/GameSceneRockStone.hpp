// GameSceneRockStone: level 23. Shaking the phone rocks the stone loose: four strong
// samples in a row (|x| above 1 g; exactly 1 g is weak and starts the count again)
// and it rolls 600 units to the right in 5 s, four turns, and is gone; a tap on the
// car then drives it to the signpost. The stone can be lifted with a finger but drops
// back within 0.8 s, so the car never gets under it. Driving into it loses.
//
// At the desktop's 60 samples a second four samples are 1/15 s of shaking: one press
// of S (a 0.5 s burst) does it. A stone that is falling back does not roll; the count
// goes on and the roll starts with the first strong sample once it has landed.
//
// Geometry from the art: stone 127 x 131 at (69, -112); the rolled stone stops at
// x 669, its crash box (4 % in a side) from x 610.6, while the car (hit box front at
// x + 110) has arrived at the signpost by x 236: the hidden stone is never met.
#pragma once

#include <cmath>

#include "levels/framework/GameScene.hpp"
#include "stage/input/SampleRun.hpp"

class GameSceneRockStone : public Level<GameSceneRockStone> {
  public:
    static constexpr int kTag = 23;
    static constexpr const char* kSection = "Level_RockStone";
    static constexpr LevelInput kInput = LevelInput::SingleTouchAndTilt;
    static constexpr TrickGesture kGesture = TrickGesture::Shake;
    static constexpr double kShakeG = 1.0;
    static constexpr int kShakeSamples = 4;
    static constexpr float kRollSeconds = 5;
    static constexpr float kRollDistance = 600;
    static constexpr float kRollDegrees = 1440;

    void update(float dt) override;
    bool touchBegan(stage::Touch* touch) override;
    void touchMoved(stage::Touch* touch) override;
    void touchEnded(stage::Touch* touch) override;
    void didAccelerate(const stage::Acceleration& sample) override;

  private:
    [[nodiscard]] bool stoneIdle() const;

    stage::SampleRun shaken_{kShakeSamples,
                             [](const stage::Acceleration& a) { return std::fabs(a.x) > kShakeG; }};
};
