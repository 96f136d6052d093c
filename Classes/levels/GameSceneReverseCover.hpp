// GameSceneReverseCover: level 24. Turning the phone over, screen down, while the car
// stands still makes the stone sink through the road: five samples in a row with z
// strictly between 0.88 g and 1.2 g, and it goes down 300 units in 4.5 s, turning
// once, drawn over the ground, and is gone. A tap on the car then drives it to the
// signpost. Any other sample, a moving car or the pause menu starts the count again.
// The stone can be lifted but drops back within 0.8 s; driving into it loses.
//
// At the desktop's 60 samples a second five samples are 1/12 s face down: holding F
// for a moment does it. A falling stone does not sink; the count is kept and the sink
// starts with the next turned-over sample once it has landed.
//
// Geometry from the art: stone 127 x 131 at (69, -112), the car's hit box (2 % in)
// bottom at y -159; the sinking stone's crash box clears it 1.6 s into the sink,
// while a car tapped the moment the sink starts needs 2.4 s to reach the stone.
// A stone held up by a finger when the phone turns over sinks to the same place,
// 300 below its home: 300 below where it was held, more than 193 up, it would have
// stayed unseen in the car's way.
#pragma once

#include "levels/framework/GameScene.hpp"
#include "stage/input/SampleRun.hpp"

class GameSceneReverseCover : public Level<GameSceneReverseCover> {
  public:
    static constexpr int kTag = 24;
    static constexpr const char* kSection = "Level_ReverseCover";
    static constexpr LevelInput kInput = LevelInput::SingleTouchAndTilt;
    static constexpr TrickGesture kGesture = TrickGesture::TurnOver;
    // Face down reads about +1 g; the open bounds are the thresholds.
    static constexpr double kFaceDownMinG = 0.88;
    static constexpr double kFaceDownMaxG = 1.2;
    static constexpr int kFaceDownSamples = 5;
    static constexpr float kSinkSeconds = 4.5f;
    static constexpr float kSinkDepth = 300;
    static constexpr float kSinkDegrees = 360;
    // Behind the ground: the stone sinks into the earth, not down across its picture.
    static constexpr int kSinkZ = kWorldZ;

    void update(float dt) override;
    bool touchBegan(stage::Touch* touch) override;
    void touchMoved(stage::Touch* touch) override;
    void touchEnded(stage::Touch* touch) override;
    void didAccelerate(const stage::Acceleration& sample) override;

    // The sunk stone is hidden and its sound stops.
    void stoneDisappear();

  private:
    stage::SampleRun faceDown_{kFaceDownSamples, [](const stage::Acceleration& a) {
                                   return a.z > kFaceDownMinG && a.z < kFaceDownMaxG;
                               }};
    int sinkSoundId_ = 0;
};
