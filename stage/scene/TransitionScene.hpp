// TransitionScene: a scene that plays between the scene that was running and an
// incoming one, then hands the stage to the incoming scene.
//
// Run it like any scene (replaceScene / runWithScene). When the director switches to
// it, the old scene has already left and been cleaned up; it is still drawn, frozen,
// for the transition's visuals. The incoming scene enters the stage at the start, so
// its timers and actions run during the transition, but it is held by the transition,
// not added as a child: it is drawn on top of the old one, and touch dispatch is off
// until the end. After exactly the duration (counted like an action: from the tick
// after the first), the incoming scene becomes the running scene directly, without
// leaving or entering again, touch dispatch comes back on, and the incoming scene's
// onEnterTransitionDidFinish runs. A transition replaced before its end takes the
// incoming scene off the stage with it.
//
// Subclasses give the visuals through the three hooks below.
//
//     director.runWithScene(TransitionJumpZoom::create(2.5f, StartShowScene::scene()));
#pragma once

#include "stage/core/Ref.hpp"
#include "stage/math/Vec2.hpp"
#include "stage/scene/Scene.hpp"

namespace stage {

class TransitionScene : public Scene {
  public:
    // The outgoing scene is the one running when the transition is made (may be none).
    bool initWithDuration(float duration, Scene* in);

    void onEnter() override;
    void onExit() override;
    void cleanup() override;
    void update(float dt) override;
    void visit(Renderer& renderer, const AffineTransform& parent, std::uint8_t parentOpacity) override;

    [[nodiscard]] Scene* getInScene() const { return in_.get(); }
    [[nodiscard]] Scene* getOutScene() const { return out_.get(); }
    [[nodiscard]] float getDuration() const { return duration_; }
    [[nodiscard]] bool isFinished() const { return finished_; }

  protected:
    // Called once the incoming scene has entered: set up the starting picture.
    virtual void startVisuals() {}
    // Progress p in 0..1, once per tick (p = 1 on the last).
    virtual void showProgress(float p) {}
    // The transition is over or interrupted: both scenes back as they were.
    virtual void endVisuals();

  private:
    void finish();

    Ref<Scene> in_;
    Ref<Scene> out_;
    float duration_ = 0;
    float elapsed_ = 0;
    bool firstTick_ = true;
    bool finished_ = false;
    // Transforms of both scenes before the visuals touched them.
    Vec2 inPosition_, outPosition_;
    float inScaleX_ = 1, inScaleY_ = 1, outScaleX_ = 1, outScaleY_ = 1;
};

}  // namespace stage
