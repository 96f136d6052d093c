// SurfaceLayer: the coin surface, an invisible layer on every screen that shows
// coins. Each frame it takes the coin change the game state collected since the
// last frame and flies it, as a big golden "+5" or "-100", from the bottom-right
// corner into the screen's coin count, which it refreshes when the label lands
// (1.3 s after the change was seen).
//
//     addChild(SurfaceLayer::create(), 1000);
#pragma once

#include "stage/scene/Layer.hpp"

class SurfaceLayer : public stage::Layer {
  public:
    static constexpr float kFlySeconds = 0.9f;
    static constexpr float kRestSeconds = 0.4f;
    static constexpr float kStartScale = 8;
    static constexpr stage::Color3B kGold{251, 200, 21};

    static SurfaceLayer* create() { return stage::makeAutoreleased<SurfaceLayer>(); }
    bool init() override;
    void update(float dt) override;

    // A label landed: it goes, and the screen's coin count shows the balance.
    void addScoreActionEnd(stage::Node* label);
};
