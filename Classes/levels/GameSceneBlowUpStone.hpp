// GameSceneBlowUpStone: level 4. A tap on the stone, before the car is started,
// plants a bomb where the finger lifts; it burns down and bursts, and 0.8 s later the
// stone is gone. Then a tap on the car drives it to the signpost. Once the car moves
// the stone cannot be taken hold of, and a car that meets a standing stone crashes.
//
// With our art the bomb frames (160 x 160, the burst about 150 across) cover the
// stone (127 x 131) wherever on it the finger lifts. The car meets the stone 2.4 s
// after it starts (its crash box's front, x + 110 - 3.04, reaches the stone's crash
// box at 69 - 63.5 + 5.08, i.e. car x -96.4), so a finger that took hold of the
// stone before the car left still clears the road if it lifts within 1.6 s.
//
// A finger on the stone that a dialog takes away (the pause) plants no bomb: the kit's
// rule, no gesture from a finger the game let go.
#pragma once

#include "levels/framework/GameScene.hpp"

class GameSceneBlowUpStone : public Level<GameSceneBlowUpStone> {
  public:
    static constexpr int kTag = 4;
    static constexpr const char* kSection = "Level_BlowUpStone";
    static constexpr LevelInput kInput = LevelInput::SingleTouch;
    static constexpr float kFrameSeconds = 0.2f;

    void update(float dt) override;
    bool touchBegan(stage::Touch* touch) override;
    void touchEnded(stage::Touch* touch) override;

  private:
    void plantBomb(stage::Touch* touch);
};
