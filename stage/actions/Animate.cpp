/*
 * Shows an animation's frames on a sprite by mapping overall progress to a frame index. init fixes
 * the duration from the animation, startWithTarget finds out whether the target is a sprite, and
 * each update then picks a frame and sets it only if it differs from the one showing.
 */
#include "stage/actions/Animate.hpp"

#include <algorithm>
#include <cmath>

#include "stage/core/Log.hpp"
#include "stage/scene/Sprite.hpp"

namespace stage {

Animate* Animate::create(Animation* animation) {
    return makeAutoreleased<Animate>(animation);
}

bool Animate::init(Animation* animation) {
    if (!animation) {
        log("animate: no animation");
        return false;
    }
    // The duration is copied here, so frames or loops changed on the animation later do not alter
    // this action's length.
    animation_ = animation;
    return initWithDuration(animation->getDuration());
}

void Animate::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    sprite_ = dynamic_cast<Sprite*>(target);
    if (!sprite_ && !loggedNotSprite_) {
        loggedNotSprite_ = true;
        log("animate: the target is not a sprite; its frames are not shown");
    }
}

std::size_t Animate::frameIndexAt(float t) const {
    const auto& frames = animation_->getFrames();
    if (frames.empty()) return 0;
    // At t = 1 the loop arithmetic below would wrap round to frame 0.
    if (t >= 1) return frames.size() - 1;
    const float units = animation_->getTotalDelayUnits();
    if (units <= 0) return frames.size() - 1;
    // Where we are inside the current loop, in delay units; a time that lands on a
    // frame boundary (up to rounding) shows the frame that starts there.
    const double slack = 1e-5 * units;
    // With two one-unit frames and 4 loops, t = 0.375 gives pos 3, one unit into the second loop,
    // so frame 1.
    const double pos = static_cast<double>(t) * animation_->getLoops() * units + slack;
    const double at = pos - std::floor(pos / units) * units;
    float end = 0;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        end += frames[i].delayUnits;
        if (at < static_cast<double>(end)) return i;
    }
    return frames.size() - 1;
}

void Animate::update(float t) {
    if (!sprite_) return;
    const auto& frames = animation_->getFrames();
    if (frames.empty()) return;
    SpriteFrame* frame = frames[frameIndexAt(std::max(t, 0.0f))].frame.get();
    if (!frame) {
        if (!loggedNullFrame_) {
            loggedNullFrame_ = true;
            warn("animate: a frame of the animation is missing; keeping the current one");
        }
        return;
    }
    if (!sprite_->isFrameDisplayed(frame)) sprite_->setDisplayFrame(frame);
}

}  // namespace stage
