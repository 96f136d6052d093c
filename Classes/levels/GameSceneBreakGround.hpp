// GameSceneBreakGround: level 3. The stone can be pulled straight up; let go low, it
// just drops back. Let go above the rain cloud and it slams down, knocks the road in
// and sinks a step deeper. After four hard drops it lies below the road surface, the
// car no longer meets it, and a tap on the car drives over the hole to the signpost.
//
// Geometry with our art: the stone (127 x 131) rests at y -112 from the centre, and
// at -121, -148, -174, -218 after each hard drop (the sunken road images, 492 x 153
// and 372 x 157, have their pit floor 7 above the stone's bottom at each step). A
// hard drop needs the stone's centre strictly above the rain cloud's, +128 (the
// cloud sways only sideways): a lift of more than 240 from rest. A lifted stone is
// dropped as soon as the car comes within 250 of it (car x > -181), so it cannot be
// held up while the car passes.
#pragma once

#include <array>

#include "levels/framework/GameScene.hpp"
#include "stage/core/Bool.hpp"

class GameSceneBreakGround : public Level<GameSceneBreakGround> {
  public:
    static constexpr int kTag = 3;
    static constexpr const char* kSection = "Level_BreakGround";
    static constexpr LevelInput kInput = LevelInput::SingleTouch;
    static constexpr int kSunkStep = 4;
    static constexpr float kDropSeconds = 0.8f;
    // A stone lifted while the car is this close ahead of it is dropped.
    static constexpr float kDropDistance = 250;

    bool init() override;
    void update(float dt) override;
    void initScene() override;
    bool touchBegan(stage::Touch* touch) override;
    void touchMoved(stage::Touch* touch) override;
    void touchEnded(stage::Touch* touch) override;

    // Drops the stone; a hard drop sinks it one step.
    void stoneFall(bool hard);
    // The end of every drop. (This level drops its stone itself, not with the base's
    // lift-and-drop stone, whose landing stays reachable beside it.)
    using GameScene::stoneOnFloor;
    void stoneOnFloor(stage::Bool* hard);

  private:
    [[nodiscard]] bool stoneBusy() const;
    [[nodiscard]] float floorY() const { return stoneFloors_[getStone()->getTag()].y; }
    void release();

    // The stone's resting place at each step, 0 (the road) to 4 (sunk).
    std::array<stage::Vec2, kSunkStep + 1> stoneFloors_{};
};
