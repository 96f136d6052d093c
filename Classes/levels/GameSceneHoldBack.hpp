// GameSceneHoldBack: level 6. The stone blocks the road and a tap drives the car into
// it; the trick is to pull the car back. A swipe from the car to well left of it
// turns the car round and sends it 500 to the left in 3.2 s; past the left edge it
// comes back in beyond the right edge and drives on leftwards to the signpost, which
// it reaches from behind without ever meeting the stone.
//
// Geometry (1340 x 640): the car stands at x 354 (220 wide, its grip box the crash box,
// x 312...464, y 159...256), the stone at 739, the signpost at 1051. A swipe ends
// reversing only more than 60 left of the car's x and less than 80 above or below it.
// The car wraps below x -50 to x 1390; the first swipe leaves it at about 1194, 143
// right of the signpost, so a second swipe is needed: the car wins within 80 of the
// signpost (x only), at about 1131, on its way. The hint says so.
//
// Changed from the first design: a swipe sends the car 600 to the left, not 500, so
// that it stops wholly on the screen (x 1084...1304) where a player sees it and can
// swipe it again; after 500 it stopped half beyond the right edge. The car also wraps
// the other way (driven forwards past the right edge it comes in on the left), so a
// car driven off never leaves the level without an end. A touch cancelled on the car
// (a dialog, the system) makes no gesture: the car is left as it is. The finger that
// held the stone loses it when the stone falls.
#pragma once

#include "levels/framework/GameScene.hpp"

class GameSceneHoldBack : public Level<GameSceneHoldBack> {
  public:
    static constexpr int kTag = 6;
    static constexpr const char* kSection = "Level_HoldBack";
    static constexpr LevelInput kInput = LevelInput::SingleTouch;
    // A swipe that ends this far left of the car's x (strictly more) and this close
    // to its height (strictly less) turns it round.
    static constexpr float kSwipeDistance = 60;
    static constexpr float kSwipeHeight = 80;
    static constexpr float kReverseDistance = 600;
    // In 3.2 s: 10 turns of the wheels, 0.4 s a picture.
    static constexpr float kReverseFrameSeconds = 0.4f;
    static constexpr int kReverseLoops = 10;
    // The car has arrived when its x is this close to the signpost's, from either side.
    static constexpr float kWinDistance = 80;
    // Beyond this margin outside an edge the car comes back in at the other one.
    static constexpr float kWrapMargin = 50;

    void update(float dt) override;
    bool touchBegan(stage::Touch* touch) override;
    void touchMoved(stage::Touch* touch) override;
    void touchEnded(stage::Touch* touch) override;
    void touchCancelled(stage::Touch* touch) override;
    void stoneFalls() override;

  private:
    void reverseCar();

    stage::Sprite* heldNode_ = nullptr;  // the car or the stone, owned by the base
};
