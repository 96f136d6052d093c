// GameScenePushStoneAway: level 2. Nothing on the screen can be moved, and nothing
// needs to be: a tap on the car starts it, the car shoves the stone, and the stone
// rolls off to the right faster than the car follows, so the car drives on to the
// signpost. The level cannot be lost.
//
// With our art (car 220 x 118 at x -316, stone 127 x 131 at x 69) the shove starts
// when the car's front, car x + 110, passes the stone's box shrunk by 8 %, whose left
// edge is at 69 - 63.5 + 10.16 = 15.66: at car x > -94.34, about 2.4 s after the tap.
// The stone then rolls 600 units in 5 s (120 a second against the car's 91).
#pragma once

#include "levels/framework/GameScene.hpp"

class GameScenePushStoneAway : public Level<GameScenePushStoneAway> {
  public:
    static constexpr int kTag = 2;
    static constexpr const char* kSection = "Level_PushStoneAway";
    static constexpr LevelInput kInput = LevelInput::SingleTouch;
    static constexpr float kRollDistance = 600;
    static constexpr float kRollSeconds = 5;
    static constexpr float kRollDegrees = 2160;

    void update(float dt) override;
    bool touchBegan(stage::Touch* touch) override;
};
