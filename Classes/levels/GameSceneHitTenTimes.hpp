// GameSceneHitTenTimes: level 25, "never give up". A tap starts the car and another
// tap stops it. Each time the car runs into the stone, the stone is shoved 30 on and
// the car bounces 30 back, so the player drives into it again and again until the
// stone is past the signpost. On the way the angry rain cloud throws lightning: the
// car must stand clear of it until the storm is over.
//
// Geometry from the art (car 220 x 118, stone 127 x 131, signpost at 381): the car
// first meets the stone with its centre 163.3 behind the stone's (the stone's 8 % box
// against the car's hit box); each shove also turns the stone 15 degrees, which
// widens its box, so it takes 12 shoves before the car reaches the signpost (the
// level's tests count them). Each drive is a 3.2 s move to the signpost's x: from the
// start that is 218 units a second, 3.6 a frame. The rain cloud sways up to 25 either
// side of -67. Lightning strikes a car within 100 of the cloud while it is shown;
// with the storm starting at 140 a player parked before it would have to stop the car
// within 15 units (4 frames), so the storm starts at 170 here: the safe stop (170 to
// 125 before the cloud's middle) is 45 units, 0.2 s of driving.
//
// The cloud stays angry while the lightning strikes (2.7 s), not for a fixed 1.8 s: its
// calm face comes with the last strike, so a car restarted then is never struck. A
// stone landing on the car decides the failure at once (the kit's failAfter): a tap
// during the smash frames can no longer stop the car and its pending end.
#pragma once

#include "levels/framework/GameScene.hpp"

class GameSceneHitTenTimes : public Level<GameSceneHitTenTimes> {
  public:
    static constexpr int kTag = 25;
    static constexpr const char* kSection = "Level_HitTenTimes";
    static constexpr LevelInput kInput = LevelInput::SingleTouch;
    // The storm starts when the car comes this close to the rain cloud's x.
    static constexpr float kStormDistance = 170;
    // While the lightning is shown it strikes a car this close to the cloud's x.
    static constexpr float kStrikeDistance = 100;
    static constexpr float kDriveSeconds = 3.2f;  // 10 turns of the wheels, 0.4 s a picture
    static constexpr float kDriveFrameSeconds = 0.4f;
    static constexpr int kDriveLoops = 10;
    // Each bump: the car bounces this far back, the stone is shoved this far on.
    static constexpr float kBump = 30;
    static constexpr float kShoveDegrees = 15;
    // The car bumps the stone while the stone's centre is less than this ahead of the car's.
    static constexpr float kBumpReach = 205;
    // A stone this far above the car lands on it.
    static constexpr float kSmashHeight = 100;
    static constexpr float kHoldSeconds = 0.4f;
    static constexpr int kLightningTag = 11;
    static constexpr int kBounceAction = 1;
    static constexpr int kShoveAction = 2;
    static constexpr int kMadAction = 3;
    static constexpr int kCarDrivable = 1;
    static constexpr int kCarStruck = 0;

    void update(float dt) override;
    bool touchBegan(stage::Touch* touch) override;
    void touchMoved(stage::Touch* touch) override;
    void touchEnded(stage::Touch* touch) override;
    void initScene() override;

    // A lifted stone drops back home (also the hold timer's target).
    void stoneFall(float unused = 0);

  private:
    void driveOrStop();
    void updateStorm(stage::Sprite* lightning);
    void bumpOrSmash();
    void calmDown();

    bool stoneHeld_ = false;
    int carSoundId_ = 0;
};
