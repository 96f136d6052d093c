// GameSceneCoverStone: level 10, out of sight is out of the way. Nothing moves;
// a finger held on the stone for more than a second covers it and the stone is
// gone, so a second finger can tap the car through. Lift the covering finger and the
// stone is back on the next frame, and a car that meets it crashes.
//
// Geometry from the art: the stone (127 x 131) sits at centre + (69, -112); a finger
// covers it within 100 of its centre, so anywhere on the stone's face (corners are
// 91 away) and a little beyond. The car (220 x 118) starts at centre + (-316, -123):
// its crash box front is at x -209 and the stone's crash box begins at x 10.6, so a
// driving car (about 91 a second) reaches the stone 2.4 s after the tap. A tap on the
// car followed within 1.4 s by a finger on the stone still gets through.
#pragma once

#include <cstdint>

#include "levels/framework/GameScene.hpp"
#include "stage/core/Ref.hpp"

class GameSceneCoverStone : public Level<GameSceneCoverStone> {
  public:
    static constexpr int kTag = 10;
    static constexpr const char* kSection = "Level_CoverStone";
    static constexpr LevelInput kInput = LevelInput::MultiTouch;
    static constexpr TrickGesture kGesture = TrickGesture::PinFinger;
    // A touch covers the stone within this distance of its centre (exactly at it too).
    static constexpr float kCoverRadius = 100;
    // ...and hides it once it has covered it for longer than this.
    static constexpr std::int64_t kCoverMilliseconds = 1000;

    void onExit() override;
    void update(float dt) override;
    void touchesBegan(const stage::TouchList& touches) override;
    void touchesMoved(const stage::TouchList& touches) override;
    void touchesEnded(const stage::TouchList& touches) override;

  private:
    [[nodiscard]] bool covers(const stage::Touch* touch) const;
    void release(const stage::TouchList& touches);
    // The platform's time of day in milliseconds (headless runs and tests drive it).
    [[nodiscard]] static std::int64_t nowMilliseconds();

    stage::Touch* coverTouch_ = nullptr;  // held in the touch set while it is down
    std::int64_t coverStart_ = 0;
};
