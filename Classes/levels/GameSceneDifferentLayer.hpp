// GameSceneDifferentLayer: level 1. The stone can be pulled up with a finger but
// always drops back (0.8 s after the finger took hold of it, or at once when it lets
// go); the trick is that the stone lies on another layer than the car, which this
// level never tests against it: a tap on the car drives it past to the signpost.
#pragma once

#include "levels/framework/GameScene.hpp"

class GameSceneDifferentLayer : public GameScene {
  public:
    static constexpr int kTag = 1;
    // However long the finger holds on, the stone drops this long after it took hold.
    static constexpr float kHoldSeconds = 0.8f;
    static constexpr float kDropSeconds = 0.8f;

    static GameSceneDifferentLayer* create() { return stage::makeAutoreleased<GameSceneDifferentLayer>(); }
    ~GameSceneDifferentLayer() override = default;

    bool init() override;
    void onEnter() override;
    void onExit() override;
    bool touchBegan(stage::Touch* touch) override;
    void touchMoved(stage::Touch* touch) override;
    void touchEnded(stage::Touch* touch) override;
    void touchCancelled(stage::Touch* touch) override;
    void initScene() override;

    // Drops a lifted stone back onto its spot (also the hold timer's target).
    void stoneFall(float unused = 0);
    void stoneOnFloor();

  private:
    [[nodiscard]] float restingY() const;
};
