// GameSceneHitStonesOut: level 14, a big problem made small. Two fingers squeeze the
// stone like a picture; let go of the pinch below 0.6 of its size and it snaps down to
// 0.16, small enough for the car to drive over (from 0.6 up it springs back to full
// size). One finger only lifts the stone for a moment.
//
// Geometry from the art: the stone (127 x 131) stands on its bottom edge at centre +
// (69, -173). A finger catches it within its box grown by 1.2 of its size on every
// side: at full size x -146.9 ... 284.9 and y -330.2 ... 115.2 from the centre, so two
// fingers fit on either side of it. A pinch step changes the scale by 0.004 per unit
// the fingers close (spreading grows it), within 0.16 ... 1; a step of 0.4 or more
// (100 units at once) is a jump and ignored. The car crashes into any stone of 0.5 or
// more, even while the fingers still hold it.
//
// A lifted stone that a second finger's pinch sends snapping still falls when the snap
// ends: the falls that came due during it (the timer's, the first finger's release)
// would otherwise be lost and leave a full-size stone hanging over the road. A pinch
// that a dialog interrupts (the game takes the fingers) springs back to full size.
#pragma once

#include "levels/framework/GameScene.hpp"
#include "stage/core/Ref.hpp"

class GameSceneHitStonesOut : public Level<GameSceneHitStonesOut> {
  public:
    static constexpr int kTag = 14;
    static constexpr const char* kSection = "Level_HitStonesOut";
    static constexpr LevelInput kInput = LevelInput::MultiTouch;
    static constexpr TrickGesture kGesture = TrickGesture::Pinch;
    static constexpr float kMinScale = 0.16f;
    static constexpr float kMaxScale = 1;
    static constexpr float kScalePerUnit = 0.004f;
    static constexpr float kMaxScaleStep = 0.4f;
    static constexpr float kSnapBelow = 0.6f;
    static constexpr float kObstacleScale = 0.5f;

    void onExit() override;
    void update(float dt) override;
    void touchesBegan(const stage::TouchList& touches) override;
    void touchesMoved(const stage::TouchList& touches) override;
    void touchesEnded(const stage::TouchList& touches) override;
    void initScene() override;

    // Drops a lifted stone back where it stands; both fingers lose it.
    void stoneFall(float unused = 0);

  private:
    [[nodiscard]] bool inCatchArea(const stage::Touch* touch) const;
    void pinch();
    void lift(stage::Touch* finger);
    void release(const stage::TouchList& touches);
    void afterSnap();

    stage::Touch* firstStoneTouch_ = nullptr;  // held in the touch set while down
    stage::Touch* secondStoneTouch_ = nullptr;
};
