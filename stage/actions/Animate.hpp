// Animate: plays an Animation on a sprite by switching its display frame (and so its
// content size) over the animation's duration.
//
// At progress t, the frame whose cumulative units cover the time inside the current
// loop is shown: the first frame at the first step, every loop starting again at
// frame 0, and the last frame at t = 1. Nothing is restored at the end: the last
// frame stays. A null frame keeps whatever frame is showing (one log line per
// action). A target that is not a sprite is left alone, with one log line.
//
//     auto walk = Animation::createWithFrames({walk1, walk2}, 0.25f, 30);
//     monk->runAction(Spawn::create(Animate::create(walk), MoveBy::create(walk->getDuration(), {1340, 0})));
#pragma once

#include "stage/actions/Action.hpp"
#include "stage/actions/Animation.hpp"
#include "stage/core/Ref.hpp"

namespace stage {

class Sprite;

class Animate : public ActionInterval {
  public:
    static Animate* create(Animation* animation);
    bool init(Animation* animation);

    void startWithTarget(Node* target) override;
    void update(float t) override;

    [[nodiscard]] Animation* getAnimation() const { return animation_.get(); }
    // The index of the frame shown at progress t.
    [[nodiscard]] std::size_t frameIndexAt(float t) const;
    // Until the next frame is due; kNeverDue on the last frame of the last loop.
    [[nodiscard]] double secondsUntilChangeFrom(double elapsed) const override;

  private:
    Ref<Animation> animation_;
    Sprite* sprite_ = nullptr;  // the target, when it is a sprite
    bool loggedNullFrame_ = false;
    bool loggedNotSprite_ = false;
};

}  // namespace stage
