// TransitionJumpZoom: the outgoing scene shrinks to half size and jumps out to the
// left during the first half; the incoming scene, at half size, jumps in from the
// right during the third quarter and grows back to full size in the last.
//
//     director.runWithScene(TransitionJumpZoom::create(2.5f, StartShowScene::scene()));
#pragma once

#include "stage/actions/Action.hpp"
#include "stage/core/Ref.hpp"
#include "stage/scene/TransitionScene.hpp"

namespace stage {

class TransitionJumpZoom : public TransitionScene {
  public:
    static TransitionJumpZoom* create(float duration, Scene* in);
    bool init(float duration, Scene* in) { return initWithDuration(duration, in); }

  protected:
    void startVisuals() override;
    void showProgress(float p) override;
    void endVisuals() override;

  private:
    // Driven by hand through update(p): the old scene is off the stage, so its own
    // actions would not step.
    Ref<ActionInterval> inMotion_;
    Ref<ActionInterval> outMotion_;
};

}  // namespace stage
