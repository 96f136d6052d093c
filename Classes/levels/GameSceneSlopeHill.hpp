// GameSceneSlopeHill: level 8. The stone blocks the road and a tap drives the car into
// it. The trick: tilt the road. Dragging the left ground up turns the whole road (car,
// stone, signpost, both grounds) about the screen's bottom-right corner into a slope
// falling to the right; past 6 degrees the resting stone rolls down and off the
// screen, and a tap sends the car down the slope (750 along it in 6.4 s) to the
// signpost. The stone can be lifted for 0.8 s but falls back onto the road.
//
// Geometry (1340 x 640): the pivot is (1340, 0). The slope stays strictly between 0
// and 10.8 degrees; a drag step that would leave that range is dropped whole. A finger
// on the left ground (x 248...740, y 0...152 while flat) at x 300 must rise about 110
// to pass 6 degrees. Along the road the car stands 697 short of the signpost and wins
// within 145 of it, so its 750 always get it there.
//
// Changed from the first design, so that the picture agrees with the hint ("lift the
// road"): a drag started anywhere on the road, either half, asphalt or earth, lifts
// the slab (only the left ground took it, so a drag on the road's right half did
// nothing); the slab carries its earth below it (the grounds' own earth, stacked three
// deep), where a flat dark void used to open; and the trees, which stand on the
// lifted land, rise with it instead of losing their trunks behind it.
#pragma once

#include <vector>

#include "levels/framework/GameScene.hpp"

class GameSceneSlopeHill : public Level<GameSceneSlopeHill> {
  public:
    static constexpr int kTag = 8;
    static constexpr const char* kSection = "Level_SlopeHill";
    static constexpr LevelInput kInput = LevelInput::SingleTouch;
    // The stone, resting on the road, starts to roll on a slope steeper than this.
    static constexpr float kRollSlope = 6;
    static constexpr float kMaxSlope = 10.8f;
    static constexpr float kRollSeconds = 4;
    static constexpr float kRollDistance = 1200;
    static constexpr float kRollDegrees = 2880;
    static constexpr float kSlopeDriveDistance = 750;  // in 6.4 s: 20 turns of 0.4 s a picture
    static constexpr float kSlopeFrameSeconds = 0.4f;
    static constexpr int kSlopeDriveLoops = 20;
    static constexpr float kFallSeconds = 1;
    // The earth under the raised slab: the grounds' pictures from this fraction of their
    // height down (below the asphalt), this many times over.
    static constexpr float kEarthFrom = 0.3f;
    static constexpr int kEarthLayers = 3;

    // The stone's node tag.
    enum StoneState { kResting = 0, kLifted = 1, kFalling = 2, kRolling = 3 };

    void initScene() override;
    void update(float dt) override;
    bool touchBegan(stage::Touch* touch) override;
    void touchMoved(stage::Touch* touch) override;
    void touchEnded(stage::Touch* touch) override;

    // The height of the tilted road under the stone; a falling stone that has sunk
    // below it lands there.
    float updateStoneY();
    // Lets a lifted stone fall (also the hold timer's target); it lands on the road.
    void stoneFall(float unused = 0);
    void stoneOnFloor() override;

  private:
    void tilt(stage::Touch* touch);
    static void fillBelow(stage::Sprite* ground);
    void driveDownTheSlope();
    void letGo();
    [[nodiscard]] stage::Vec2 pivot() const;
    [[nodiscard]] float flatRoadY() const;

    stage::Sprite* heldNode_ = nullptr;  // the left ground or the stone
    std::vector<stage::Node*> trees_;    // the road world's, owned by the base
};
