// GameSceneLightningStone: level 5. The two clouds can be dragged sideways; pushed
// together, the rain cloud gets angry and a bolt falls straight down from the thunder
// cloud. A bolt that falls on the stone shatters it, and a tap on the car then drives
// it to the signpost; a bolt that falls near the car blows the car apart.
//
// Geometry with our art: the rain cloud (151 x 93) starts at x -17 and the thunder
// cloud (178 x 104) at +174 from the centre, each swaying up to 25 either way until
// it is dragged; a cloud is dragged no further than 350 from the centre line. A strike
// starts when their centres come closer than 120. The bolt (140 x 300, hung from the
// thunder cloud's centre) shatters the stone (x +69) when it falls less than 35 from
// it, so the thunder cloud must be between +34 and +104; it blows up the car (x -316)
// when less than 125 from it, a thunder cloud left of -191. Dragging the thunder cloud
// straight at the rain cloud strikes at about +103, give or take the rain cloud's
// sway, which only sometimes hits the stone: the sure way is to move the rain cloud
// aside, park the thunder cloud over the stone and bring the rain cloud to it.
#pragma once

#include "levels/framework/GameScene.hpp"
#include "stage/math/Color.hpp"

class GameSceneLightningStone : public Level<GameSceneLightningStone> {
  public:
    static constexpr int kTag = 5;
    static constexpr const char* kSection = "Level_LightningStone";
    static constexpr LevelInput kInput = LevelInput::SingleTouch;
    static constexpr float kDragRange = 350;
    static constexpr float kStrikeGap = 120;
    static constexpr float kShatterDistance = 35;
    static constexpr float kCarBlastDistance = 125;
    static constexpr float kPushApart = 15;
    static constexpr int kBoltZ = 10;

    void update(float dt) override;
    bool touchBegan(stage::Touch* touch) override;
    void touchMoved(stage::Touch* touch) override;
    void touchEnded(stage::Touch* touch) override;
    void initScene() override;

    // A strike: the bolt falls from the thunder cloud and the clouds part.
    void thundering();
    // The end of a strike: the clouds calm down and may strike again.
    void thunderDone();

  private:
    stage::Sprite* draggedCloud_ = nullptr;
    stage::Color3B thunderCloudColour_;
    bool isThundering_ = false;
};
