// GameSceneFlyingCar: level 12. Nothing on the screen helps: start the car, then let
// the phone fly (toss it, or let it drop) while the car drives. The moment the
// accelerometer feels weightless (every component strictly within 0.2 g) the car
// leaps over the stone and lands at the signpost. Once per attempt.
//
// The leap window with our art (car 220 x 118 at x -316, y -123; stone 127 x 131 at
// x +69): the leap is a 0.8 s jump by +380, 160 high, then a 0.2 s glide onto the
// signpost. In flight the car's box (without its rear 68 and bottom 21, shrunk 20 %
// a side: x from car x - 11.6 to + 79.6, bottom at car y - 18.6) must stay clear of
// the stone's box shrunk 20 % (x 30.9 to 107.1, top -72.7), so the car must be more
// than 68.9 up while it is over the stone; it is lower in the first and last 12.1 % of
// the jump. With continuous motion a leap from car x -215.4 or earlier would land on
// the stone; at 60 frames a second the car slips past the stone's corner between two
// frames down to about -222. On the road the car meets the stone at x -96.4. So the
// window is car x -222 to -96.4: from 1.0 s to 2.4 s after the tap, 1.4 s wide.
#pragma once

#include "levels/framework/GameScene.hpp"

class GameSceneFlyingCar : public Level<GameSceneFlyingCar> {
  public:
    static constexpr int kTag = 12;
    static constexpr const char* kSection = "Level_FlyingCar";
    static constexpr LevelInput kInput = LevelInput::SingleTouchAndTilt;
    static constexpr TrickGesture kGesture = TrickGesture::Fall;
    // The car's tag is its mode; before the first tap it keeps the node's default.
    static constexpr int kDriving = 0;
    static constexpr int kFlying = 1;
    // Weightless: the largest of (10x)^2, (10y)^2, (10z)^2 is below this.
    static constexpr double kWeightlessLimit = 4;
    static constexpr float kLeapSeconds = 0.8f;
    static constexpr float kLeapDistance = 380;
    static constexpr float kLeapHeight = 160;
    static constexpr float kGlideSeconds = 0.2f;
    // In flight both boxes are shrunk this much a side: the flying test is forgiving.
    static constexpr float kFlyingShrink = 0.2f;

    [[nodiscard]] static bool isWeightless(const stage::Acceleration& sample);

    void update(float dt) override;
    bool touchBegan(stage::Touch* touch) override;
    void didAccelerate(const stage::Acceleration& sample) override;
};
