// GameSceneDifferentLayer: level 1. The stone can be pulled up with a finger but
// always drops back (the base's lift-and-drop stone: 0.8 s after the finger took hold
// of it, or at once when it lets go); the trick is that the stone lies on another
// layer than the car, which this level never tests against it: a tap on the car
// drives it past to the signpost.
#pragma once

#include "levels/framework/GameScene.hpp"

class GameSceneDifferentLayer : public Level<GameSceneDifferentLayer> {
  public:
    static constexpr int kTag = 1;
    static constexpr const char* kSection = "Level_DifferentLayer";
    static constexpr LevelInput kInput = LevelInput::SingleTouch;

    bool touchBegan(stage::Touch* touch) override;
    void touchMoved(stage::Touch* touch) override;
    void touchEnded(stage::Touch* touch) override;
};
