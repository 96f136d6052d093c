// SurfaceLayer: the coin surface, an invisible layer on every screen that shows
// coins. Each frame it takes the coin change the game state collected since the
// last frame and flies it, as a golden "+5" or "-100" the size of the coin count,
// up from under the store button into the count, which it refreshes when the label
// lands (1.3 s after the change was seen). The path stays in the top-left corner,
// clear of every dialog's text and buttons, which sit around the window centre.
//
//     addChild(SurfaceLayer::create(), 1000);
#pragma once

#include "stage/scene/Layer.hpp"

class SurfaceLayer : public stage::Layer {
  public:
    static constexpr float kFlySeconds = 0.9f;
    static constexpr float kRestSeconds = 0.4f;
    // The coin count's own size; the label rises kRise points into it.
    static constexpr float kFontSize = 25;
    static constexpr float kRise = 80;
    static constexpr stage::Vec2 kCoinCount{-387, 262};
    static constexpr stage::Color3B kGold{251, 200, 21};

    static SurfaceLayer* create() { return stage::makeAutoreleased<SurfaceLayer>(); }
    bool init() override;
    void update(float dt) override;

    // A label landed: it goes, and the screen's coin count shows the balance.
    void addScoreActionEnd(stage::Node* label);
};
