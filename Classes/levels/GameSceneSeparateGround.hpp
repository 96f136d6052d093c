// GameSceneSeparateGround: level 17, "mind the gap". The road is the two ground
// halves; with one finger on each the player pulls them apart, and once they stand
// more than 510 apart (431 at home, so nearly the ends of both ranges) the stone drops
// into the crack and is gone, and the road closes again. A tap on the car then drives
// it over the closed road to the signpost.
//
// Geometry from the art: groundLeft 492 wide at -176 (right edge 70), groundRight 372
// wide at 255 (left edge 69), so the closed halves overlap by one unit under the
// stone. A car of width w hangs over the seam when 70 < left + 105 and 69 > right - 60,
// which some place on the road allows only for w < 164; our car is 220, so the closed
// road carries it. With the crack wide open (edges 5 and 134) a car of 220 falls in
// anywhere with its centre within 10 < x < 84.
//
// With our art that fall cannot happen, and its test stays in for another car or
// road. The crack is wide only while the stone drops into it (0.8 s from the start of
// the drop until the stone is gone and the halves close), and the stone leaves the
// car's way only 0.44 s into the drop (its top sinking below the car's hit box). A car
// that reaches x 10 must have passed x -99, where its hit box first meets the standing
// stone, at least 109 / 91 = 1.2 s earlier: before the drop started, so it crashed
// into the stone there. Pulled by hand (spread at most 510 before the drop), the crack
// is narrower still (edges 30 and 114: a fall needs 35 < x < 64) and the stone stands.
#pragma once

#include "levels/framework/GameScene.hpp"

class GameSceneSeparateGround : public Level<GameSceneSeparateGround> {
  public:
    static constexpr int kTag = 17;
    static constexpr const char* kSection = "Level_SeparateGround";
    static constexpr LevelInput kInput = LevelInput::MultiTouch;
    static constexpr TrickGesture kGesture = TrickGesture::SideBySide;
    // The stone drops once the halves' centres are further apart than this.
    static constexpr float kDropSpread = 510;
    // The pulled halves' x ranges, as offsets from the window centre.
    static constexpr float kLeftMinDx = -216;
    static constexpr float kLeftHomeDx = -176;
    static constexpr float kRightHomeDx = 255;
    static constexpr float kRightMaxDx = 300;
    // A car falls in when the crack reaches this far under its rear and its front.
    static constexpr float kFallRearInset = 105;
    static constexpr float kFallFrontInset = 60;
    // A finger on the stone lifts it for this long at most.
    static constexpr float kHoldSeconds = 0.4f;

    void update(float dt) override;
    void onExit() override;
    void touchesBegan(const stage::TouchList& touches) override;
    void touchesMoved(const stage::TouchList& touches) override;
    void touchesEnded(const stage::TouchList& touches) override;
    void touchesCancelled(const stage::TouchList& touches) override;

    // A lifted stone drops back home (also the hold timer's target); the finger on it
    // lets go of it.
    void stoneFall(float unused = 0);
    // The stone starts down into the crack.
    void stoneWithVanishCallback();
    // The stone is gone; the road closes.
    void stoneVanishCallback();

  private:
    void releaseTouches(const stage::TouchList& touches, bool dropHeldStone);
    void sendHalvesHome();
    void dropStoneIntoCrack();
    [[nodiscard]] bool carHangsOverCrack() const;
    [[nodiscard]] bool halvesMoving() const;

    stage::Touch* stoneTouch_ = nullptr;
    stage::Touch* leftGroundTouch_ = nullptr;
    stage::Touch* rightGroundTouch_ = nullptr;
    bool stoneDropping_ = false;
    bool carFalling_ = false;
};
