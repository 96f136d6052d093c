// GameSceneFingerPower: level 21, "heavy lifting". One finger lifts the stone only for
// a moment (it drops back 0.8 s after the finger went down), but two fingers in its
// catch area hold it up for as long as they stay there. The player starts the car and
// holds the stone high while the car passes beneath it to the signpost.
//
// Geometry from the art: the stone is 127 x 131, so its catch area (its box grown by
// one width on each side and 0.8 heights at the top and the bottom) is 381 x 340.6.
// The car (220 x 118, hit box without its bottom 21) has its top 59 above its centre;
// the crash test shrinks the car's hit box by 2 % and the stone's box by 4 %, so the
// car passes beneath only a stone lifted more than about 106.3 above its home. The car
// takes about 3 s to pass under it: far longer than one finger's 0.8 s.
#pragma once

#include "levels/framework/GameScene.hpp"

class GameSceneFingerPower : public Level<GameSceneFingerPower> {
  public:
    static constexpr int kTag = 21;
    static constexpr const char* kSection = "Level_FingerPower";
    static constexpr LevelInput kInput = LevelInput::MultiTouch;
    static constexpr TrickGesture kGesture = TrickGesture::SideBySide;
    // One finger holds the stone up this long after it went down.
    static constexpr float kOneFingerSeconds = 0.8f;
    // The catch area: the stone's box grown by these parts of its width and height.
    static constexpr float kCatchGrowX = 1;
    static constexpr float kCatchGrowY = 0.8f;

    void update(float dt) override;
    void onExit() override;
    void touchesBegan(const stage::TouchList& touches) override;
    void touchesMoved(const stage::TouchList& touches) override;
    void touchesEnded(const stage::TouchList& touches) override;
    void touchesCancelled(const stage::TouchList& touches) override;

    // Where a finger takes hold of the stone.
    [[nodiscard]] stage::Rect catchArea() const;

  private:
    void releaseTouches(const stage::TouchList& touches);
    void raiseStone(float dy);
    [[nodiscard]] bool inCatchArea(const stage::Touch* touch) const;

    stage::Touch* firstStoneTouch_ = nullptr;
    stage::Touch* secondStoneTouch_ = nullptr;
};
