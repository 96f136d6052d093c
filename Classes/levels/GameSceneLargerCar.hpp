// GameSceneLargerCar: level 22, "size matters". Two fingers spread the car like a
// picture; spread past 1.35 times its size it grows to twice its size by itself, and
// the big car shoves the stone away on its way to the signpost. A car of normal size
// crashes into the stone. A finger lifted from the car starts it.
//
// Geometry from the art: the car (220 x 118) stands on its bottom edge at (-316, -182)
// and grows upwards; at scale 2 it is 440 x 236, x -536 ... -96, still on the screen.
// Spreading by 70 units takes scale 1 to 1.35 (0.005 a unit): two fingers 100 apart on
// the car must end more than 170 apart. The car's centre stands 70 below the stone's
// here, so a front hit knocks the stone within 75 of height (the base's 20 would not).
// A growing car between 1.46 and 1.8 can meet the stone's 8 % box for a frame before
// the crash rectangles (2 % and 4 %) meet: the level keeps testing until they do or
// the car has passed, and only a crash makes a sound.
//
// A finger on the car that a dialog takes away (the pause) does not drive it.
#pragma once

#include "levels/framework/GameScene.hpp"

class GameSceneLargerCar : public Level<GameSceneLargerCar> {
  public:
    static constexpr int kTag = 22;
    static constexpr const char* kSection = "Level_LargerCar";
    static constexpr LevelInput kInput = LevelInput::MultiTouch;
    static constexpr TrickGesture kGesture = TrickGesture::Pinch;
    static constexpr stage::Vec2 kCarStand{-316, -182};
    // Scale gained per unit the fingers spread.
    static constexpr float kScalePerUnit = 0.005f;
    static constexpr float kMinScale = 1;
    static constexpr float kMaxScale = 2;
    // Spread past this, the car grows to kMaxScale by itself.
    static constexpr float kGrowScale = 1.35f;
    // From this size on the car shoves the stone instead of crashing.
    static constexpr float kBigScale = 1.8f;
    static constexpr float kCarKnockHeight = 75;
    static constexpr float kStoneHoldSeconds = 0.8f;

    void update(float dt) override;
    void onEnter() override;
    void onExit() override;
    void touchesBegan(const stage::TouchList& touches) override;
    void touchesMoved(const stage::TouchList& touches) override;
    void touchesEnded(const stage::TouchList& touches) override;

    // The car's scale after the fingers went from `previous` to `current` apart, kept
    // within [kMinScale, kMaxScale]; past kGrowScale the car grows on by itself.
    [[nodiscard]] static float spreadScale(float scale, float previous, float current);
    [[nodiscard]] static bool growsBySelf(float scale) { return scale > kGrowScale; }

    // A lifted stone drops back home (also the hold timer's target); the finger on it
    // lets go of it.
    void stoneFall(float unused = 0);

  private:
    void releaseTouches(const stage::TouchList& touches);
    void shoveStone();

    stage::Touch* firstCarTouch_ = nullptr;
    stage::Touch* secondCarTouch_ = nullptr;
    stage::Touch* stoneTouch_ = nullptr;
};
