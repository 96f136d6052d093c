// GameSceneTiltPhone: level 15. The stone is already rolling at the standing car when
// the level opens (1000 units left over 10 s, four turns a second). Tilting the phone
// to the right (x above 0.8 g) sends it back the other way for 5 s (600 units), after
// which it is gone; a tilt to the left (below -0.8 g) sends it back at the car for 5 s.
// Once it has gone, tilts do nothing. Then a tap on the car drives it to the signpost.
// The car and the stone meeting (the stone hidden or not) blows the car apart: lost.
//
// Geometry from the art: car 220 x 118 at (-316, -123), its hit box reaching x -206;
// stone 127 x 131 at (69, -112), 106.7 wide once shrunk by 8 % a side, so unrotated it
// would reach the car at x -152.7, 2.2 s after the start; turning, its box is wider
// and it arrives 2.05 s in: the player has about 2 s to tilt (an arrow key needs
// 0.2 s of it). A right tilt that early leaves the hidden stone beyond x 540, well
// past the point (car x 236) where the car has arrived at the signpost.
#pragma once

#include "levels/framework/GameScene.hpp"

class GameSceneTiltPhone : public Level<GameSceneTiltPhone> {
  public:
    static constexpr int kTag = 15;
    static constexpr const char* kSection = "Level_TiltPhone";
    static constexpr LevelInput kInput = LevelInput::SingleTouchAndTilt;
    static constexpr TrickGesture kGesture = TrickGesture::Tilt;
    // The tilt, in g, that turns the stone; exactly this much does nothing.
    static constexpr double kTiltG = 0.8;
    static constexpr float kOpeningRollSeconds = 10;
    static constexpr float kOpeningRollDistance = 1000;
    static constexpr float kTiltRollSeconds = 5;
    static constexpr float kTiltRollDistance = 600;
    static constexpr float kTurnsDegrees = 1440;
    // The stone's tag says which way it rolls.
    static constexpr int kRollingLeft = 1;
    static constexpr int kRollingRight = 0;

    void update(float dt) override;
    bool touchBegan(stage::Touch* touch) override;
    void didAccelerate(const stage::Acceleration& sample) override;
    void initScene() override;

  private:
    // The stone may be turned: the game runs, it is on the road and still to be seen.
    [[nodiscard]] bool stoneCanTurn() const;
    void roll(int direction);

    int rollSoundId_ = 0;
};
