// GameSceneMobileSigns: level 19. The car cannot get past the stone to the signpost,
// but the signpost, the goal itself, can be dragged sideways: let go on the car, it
// counts as reached. While any finger is down the goal is not counted, and a
// signpost let go elsewhere slides back home.
//
// Geometry, from the art: the signpost (92 x 124) stands at (381, -117) from the
// centre and may be dragged anywhere within 400 of the window's middle; the car
// (220 x 118) waits at
// (-316, -123). The goal counts when their boxes meet and their x differ by 145 at
// most, so with the car at rest the signpost wins when let go anywhere from the left
// end of the drag (400 left of the centre, 84 left of the car) to 145 right of the
// car. A release exactly 145 away wins: the slide home starts then, but
// a new action's first step applies t = 0, so in the next frame the goal test still
// sees the signpost where the finger left it.
#pragma once

#include "levels/framework/GameScene.hpp"

class GameSceneMobileSigns : public Level<GameSceneMobileSigns> {
  public:
    static constexpr int kTag = 19;
    static constexpr const char* kSection = "Level_MobileSigns";
    static constexpr LevelInput kInput = LevelInput::SingleTouch;
    // The signpost stays within this of the window's middle.
    static constexpr float kSignReach = 400;
    static constexpr float kSlideHomeSeconds = 0.8f;
    // Drawn over the car and the stone while it is carried across them.
    static constexpr int kSignpostZ = 2;

    void initScene() override;
    void update(float dt) override;
    bool touchBegan(stage::Touch* touch) override;
    void touchMoved(stage::Touch* touch) override;
    void touchEnded(stage::Touch* touch) override;

  private:
    void letGo();

    // Set when any touch begins, cleared when the signpost is let go: the goal counts
    // only while it is clear.
    bool touchDown_ = false;
};
