// GameSceneTunnel: level 20. The road is one wide block of earth, and the stone blocks
// it as usual. A finger digs a tunnel through the earth, from the left through three
// checkpoints; lifted after the last one, the car dives into the tunnel, and a tap
// then drives it under the stone to the signpost. Driving on the road, or dropping
// the stone on the car, loses.
//
// Geometry, from the art: the earth (tunnel0..3, 864 x 157) lies at (10, -242) from
// the centre, x -422..442 and y -320.5..-163.5, the road line 4 below its top. The dig
// starts anywhere in it left of checkpoint 1's x + 36 (or within 44 of the entrance at
// (-150, -230), the bore's mouth in tunnel1..3); the finger must come within 44 of
// checkpoint 1 (9, -248), then within 36 of checkpoint 2 (248, -248) and of checkpoint
// 3 (416, -248), all 72 above the screen's bottom, mid-earth. The points follow the
// window's centre, taken when the level is made. The car (220 x 118) dives to
// (-7, -263), 140 below the road; the crash test shrinks both boxes by 30 % of their
// height at top and bottom, so the car's (y -272..-233 there) stays clear of the
// stone's (-138..-86), while on the road (-132..-93) it meets it. Past the stone the
// bore rises to the road: from x 150 to 320 the car climbs from the tunnel's floor to
// its road line (its rear clears the stone's box, x < 129.5, before it comes up to the
// stone's height), and it wins on the road when its x is within 40 of the signpost's.
//
// Changed from the first design: the car won under the signpost, still in the earth
// with its wheels cut off by the screen's bottom edge, after driving through the
// tunnel's end wall; now the tunnel opens at the surface before the signpost and the
// car drives out of it onto the road. A finger that a dialog takes away after the dig
// is through still sends the car down: the dig is done, the lift only confirms it, and
// a dug earth takes no new finger, so the car would otherwise never dive.
#pragma once

#include <array>

#include "levels/framework/GameScene.hpp"

class GameSceneTunnel : public Level<GameSceneTunnel> {
  public:
    static constexpr int kTag = 20;
    static constexpr const char* kSection = "Level_Tunnel";
    static constexpr LevelInput kInput = LevelInput::SingleTouch;
    // The dig checkpoints from the window centre: the entrance, then 1, 2, 3.
    static constexpr std::array<stage::Vec2, 4> kDigPlaces{stage::Vec2{-150, -230}, stage::Vec2{9, -248},
                                                           stage::Vec2{248, -248}, stage::Vec2{416, -248}};
    static constexpr float kDigRadius = 36;
    // The entrance and checkpoint 1 are found a little more easily.
    static constexpr float kFirstDigSlack = 8;
    static constexpr stage::Vec2 kEarthPlace{10, -242};
    static constexpr stage::Vec2 kTunnelRamp{-133, -240};
    static constexpr stage::Vec2 kTunnelFloor{-7, -263};
    static constexpr float kRampDegrees = 20;
    static constexpr float kTiltSeconds = 0.3f;
    static constexpr float kRampSeconds = 1.2f;
    static constexpr float kFloorSeconds = 0.6f;
    // Drawn over the earth once it dives.
    static constexpr int kTunnelCarZ = 2;
    // The car has arrived when its x is this close to the signpost's.
    static constexpr float kArrivalX = 40;
    // The way out: the car climbs to the road line between these x from the centre.
    static constexpr float kClimbStartDx = 150;
    static constexpr float kClimbEndDx = 320;
    static constexpr float kClimbDegrees = 30;
    static constexpr stage::Vec2 kCrashShrink{0.02f, 0.3f};

    bool init() override;
    void initScene() override;
    void update(float dt) override;
    bool touchBegan(stage::Touch* touch) override;
    void touchMoved(stage::Touch* touch) override;
    void touchEnded(stage::Touch* touch) override;
    void touchCancelled(stage::Touch* touch) override;

    // How far the tunnel is dug: 0 untouched, 3 through.
    [[nodiscard]] int digProgress() const;

  private:
    [[nodiscard]] bool inEarth(stage::Vec2 location) const;
    [[nodiscard]] bool startsDig(stage::Vec2 location) const;
    void dig(stage::Vec2 location);
    void diveIfDug();
    void climbOut();
    [[nodiscard]] bool onTheRoad() const;

    std::array<stage::Vec2, 4> digPoints_{};
    float digRadius_ = kDigRadius;
    bool digging_ = false;
    bool stoneHeld_ = false;
    // The car goes down the ramp once; afterwards it waits in the tunnel.
    bool dived_ = false;
};
