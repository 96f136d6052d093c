// GameSceneDropHollows: level 18. The rain cloud can be dragged sideways; let go right
// above the stone, it weeps, and the rain wears the stone away until it is gone. Then
// the car drives through. The stone can be lifted only for a moment, and the cloud
// rains only once.
//
// Geometry, from the art: the rain cloud (151 x 93) floats at (-17, 128) from the
// centre, 86 left of the stone (127 x 131, at (69, -112)); it rains when the cloud's
// x is less than 20 from the stone's, i.e. with the cloud's middle over the stone's
// flat top. The base's drift keeps swaying the cloud by up to 25 while it is dragged,
// so where it stops is where the finger and the drift took it. The rain (rain1/2,
// 120 x 190) hangs from the cloud's centre and splashes on the stone's top; the
// erosion (stoneErode1..4) keeps the stone's size.
#pragma once

#include "levels/framework/GameScene.hpp"

class GameSceneDropHollows : public Level<GameSceneDropHollows> {
  public:
    static constexpr int kTag = 18;
    static constexpr const char* kSection = "Level_DropHollows";
    static constexpr LevelInput kInput = LevelInput::SingleTouch;
    // It rains when the cloud is let go with its x less than this from the stone's.
    static constexpr float kOverStone = 20;
    // The cloud stays within this of the window's middle.
    static constexpr float kCloudReach = 400;
    static constexpr float kRainFrameSeconds = 0.2f;
    static constexpr int kRainLoops = 4;
    // The cloud weeps this long (and holds the car back meanwhile).
    static constexpr float kWeepSeconds = 2;
    static constexpr float kErodeFrameSeconds = 0.3f;

    void update(float dt) override;
    bool touchBegan(stage::Touch* touch) override;
    void touchMoved(stage::Touch* touch) override;
    void touchEnded(stage::Touch* touch) override;

    // The base's drop of a lifted stone, which also lets go of it: the finger has to
    // take hold again once it has landed.
    void stoneFall(float unused = 0);

  private:
    void letGo();
    void rain();
    void stopWeeping();

    // What the finger holds: the stone, the rain cloud or nothing.
    stage::Sprite* heldNode_ = nullptr;
};
