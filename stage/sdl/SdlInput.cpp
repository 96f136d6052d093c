/*
 * Feeds the host touch batches and key actions from SDL events. handle() sorts each event: mouse
 * events and the mirror keys change the held flags and go through updateMouseFingers(), which
 * compares the fingers wanted with those down and reports just the difference, while touch-screen
 * fingers get their ids from fingerIdFor(). Positions pass through toDesign(), so setGeometry()
 * has to follow the window for them to be right. The second finger's position is not stored unless
 * it is pinned: it is worked out from mouse_ and finger1_ whenever it is needed.
 */
#include "stage/sdl/SdlInput.hpp"

#include "stage/scene/Director.hpp"

namespace stage {

namespace {
constexpr int kFirstTouchScreenId = 2;  // 0 and 1 are the mouse's fingers
}  // namespace

// A size with a zero or negative side is ignored and the last good one stays, because toDesign()
// divides by points_.
void SdlInput::setGeometry(Size windowPoints, Size drawablePixels) {
    if (windowPoints.width > 0 && windowPoints.height > 0) points_ = windowPoints;
    if (drawablePixels.width > 0 && drawablePixels.height > 0) pixels_ = drawablePixels;
}

// With a window of 1340 by 640 points and a drawable of 2680 by 1280 pixels, the point (670, 320)
// becomes pixel (1340, 640) before the viewport maps it. The viewport is computed anew on each
// call, so a change of scene or size needs no notice here.
Vec2 SdlInput::toDesign(float xPoints, float yPoints) const {
    const float px = xPoints * pixels_.width / points_.width, py = yPoints * pixels_.height / points_.height;
    const Viewport view = Director::frameViewport(pixels_);
    return view.clampToVisible(view.toDesignUnclamped({px, py}));
}

std::optional<Vec2> SdlInput::toDesignOnPicture(float xPoints, float yPoints) const {
    const float px = xPoints * pixels_.width / points_.width, py = yPoints * pixels_.height / points_.height;
    return Director::frameViewport(pixels_).toDesign({px, py});
}

Size SdlInput::designSize() const {
    return Director::frameViewport(pixels_).visible;
}

// In a design size of 1340 by 640, (300, 200) becomes (1040, 440); sideMirrored() would give
// (1040, 200).
Vec2 SdlInput::mirrored(Vec2 p) const {
    const Size d = designSize();
    return {d.width - p.x, d.height - p.y};
}

Vec2 SdlInput::sideMirrored(Vec2 p) const {
    return {designSize().width - p.x, p.y};
}

// Reads finger1_ to choose the mirror, so that has to be set before a Began is built and cleared
// only after the Ended is.
Vec2 SdlInput::secondFingerAt() const {
    return finger1_ == SecondFinger::SideMirrored ? sideMirrored(mouse_) : mirrored(mouse_);
}

std::optional<SdlInput::FingerMark> SdlInput::secondFingerMark() const {
    switch (finger1_) {
        case SecondFinger::Pinned:
            return FingerMark{pinnedAt_, true};
        case SecondFinger::Mirrored:
        case SecondFinger::SideMirrored:
            return FingerMark{secondFingerAt(), true};
        case SecondFinger::None:
            break;
    }
    // Space is asked before Ctrl, the same preference updateMouseFingers() has, so the faint mark
    // shows where the finger would really land when both are held.
    if (side_) return FingerMark{sideMirrored(mouse_), false};
    if (ctrl_) return FingerMark{mirrored(mouse_), false};
    return std::nullopt;
}

// Safe to call after any change of the flags: when the wanted fingers already match those down,
// both lists stay empty and the host hears nothing. That is why auto-repeated Ctrl and Space
// events need no filter.
void SdlInput::updateMouseFingers() {
    const bool want0 = left_ || right_;
    std::vector<TouchDispatcher::Point> began, ended;
    if (want0 && !finger0_) began.push_back({0, mouse_});
    if (!want0 && finger0_) ended.push_back({0, mouse_});
    finger0_ = want0;
    // A pinned finger 1 is Shift's to lift; a mirrored one keeps its kind while it is down.
    if (finger1_ != SecondFinger::Pinned) {
        // Finger 1 needs finger 0: Ctrl or Space alone puts nothing down. The right button counts
        // in both conditions, so on its own it brings both fingers down together.
        const bool want1 = want0 && (ctrl_ || right_ || side_);
        const bool has1 = finger1_ != SecondFinger::None;
        if (want1 && !has1) {
            finger1_ = side_ ? SecondFinger::SideMirrored : SecondFinger::Mirrored;
            began.push_back({1, secondFingerAt()});
        }
        if (!want1 && has1) {
            // The position is taken while finger1_ still holds the kind; after the reset a
            // side-mirrored finger would end at the wrong point.
            ended.push_back({1, secondFingerAt()});
            finger1_ = SecondFinger::None;
        }
    }
    if (!ended.empty()) host_.touches(TouchPhase::Ended, ended);
    if (!began.empty()) host_.touches(TouchPhase::Began, began);
}

void SdlInput::pinFinger(bool down) {
    if (down && finger1_ == SecondFinger::None) {
        finger1_ = SecondFinger::Pinned;
        pinnedAt_ = mouse_;
        host_.touches(TouchPhase::Began, {{1, pinnedAt_}});
    } else if (!down && finger1_ == SecondFinger::Pinned) {
        // finger1_ is cleared first, since updateMouseFingers() leaves a pinned finger alone and
        // could not start the mirrored one.
        finger1_ = SecondFinger::None;
        host_.touches(TouchPhase::Ended, {{1, pinnedAt_}});
        updateMouseFingers();  // Ctrl may be waiting to mirror
    }
}

// Returns the id an SDL finger already has, or -1 for an unknown one when `allocate` is false. New
// fingers get the lowest free id: with 2 and 3 down, lifting 2 gives the next finger 2 again while
// 3 keeps its own.
int SdlInput::fingerIdFor(SDL_FingerID finger, bool allocate) {
    if (auto it = fingers_.find(finger); it != fingers_.end()) return it->second;
    if (!allocate) return -1;
    auto used = [&](int candidate) {
        for (const auto& [f, id] : fingers_)
            if (id == candidate) return true;
        return false;
    };
    int id = kFirstTouchScreenId;
    while (used(id)) ++id;
    fingers_[finger] = id;
    return id;
}

bool SdlInput::handle(const SDL_Event& e) {
    switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (e.button.which == SDL_TOUCH_MOUSEID) return true;  // the touch events say it already
            const bool down = e.type == SDL_MOUSEBUTTONDOWN;
            const float x = static_cast<float>(e.button.x), y = static_cast<float>(e.button.y);
            // A press in a band touches nothing; its release then has nothing to end.
            if (down && !finger0_ && !toDesignOnPicture(x, y)) return true;
            // Past this point the position is clamped, so a release outside the picture still ends
            // the finger, at the picture's edge.
            mouse_ = toDesign(x, y);
            if (e.button.button == SDL_BUTTON_LEFT) left_ = down;
            if (e.button.button == SDL_BUTTON_RIGHT) right_ = down;
            updateMouseFingers();
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            mouse_ = toDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            // A pinned finger stays out of the moves: it has not moved.
            std::vector<TouchDispatcher::Point> moved;
            if (finger0_) moved.push_back({0, mouse_});
            if (finger1_ == SecondFinger::Mirrored || finger1_ == SecondFinger::SideMirrored)
                moved.push_back({1, secondFingerAt()});
            if (!moved.empty()) host_.touches(TouchPhase::Moved, moved);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // SDL gives touch positions as fractions of the window, 0 to 1; they are scaled to
            // points so that they share the mouse's conversion.
            const float x = e.tfinger.x * points_.width, y = e.tfinger.y * points_.height;
            const Vec2 at = toDesign(x, y);
            const bool onPicture = toDesignOnPicture(x, y).has_value();
            // Only a press on the picture may take an id. A finger that came down in a band stays
            // unknown, so its moves and its release also get -1 and are dropped, even if it slides
            // onto the picture.
            const int id = fingerIdFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN && onPicture);
            if (id < 0) return true;
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            // The id was copied above, so the entry can go before the host is told, and the id is
            // free for whatever finger comes next.
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
            host_.touches(phase, {{id, at}});
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const auto action = keys_.actionFor(e.key.keysym.sym);
            // An unbound key still counts as input: the caller gets true although nothing
            // happened.
            if (!action) return true;
            const bool down = e.type == SDL_KEYDOWN;
            switch (*action) {
                case KeyAction::SecondFinger:
                    ctrl_ = down;
                    updateMouseFingers();
                    break;
                case KeyAction::SideFinger:
                    side_ = down;
                    updateMouseFingers();
                    break;
                case KeyAction::PinFinger:
                    // Without the repeat test, Shift held during a mirrored pinch would pin a
                    // finger at its next repeat after the pinch ends, with no new press.
                    if (!e.key.repeat) pinFinger(down);
                    break;
                case KeyAction::TiltLeft:
                case KeyAction::TiltRight:
                case KeyAction::TiltUp:
                case KeyAction::TiltDown:
                case KeyAction::FaceDown:
                case KeyAction::FreeFall:
                    motion_.setKey(*action, down);
                    break;
                case KeyAction::Shake:
                    if (down && !e.key.repeat) motion_.shake(0.5);
                    break;
                default:
                    if (down && !e.key.repeat) host_.keyAction(*action);
                    break;
            }
            return true;
        }
        default:
            return false;
    }
}

// Sends no Ended for the fingers it drops. A button or finger released later finds nothing down
// and is ignored.
void SdlInput::reset() {
    left_ = right_ = ctrl_ = side_ = false;
    finger0_ = false;
    finger1_ = SecondFinger::None;
    fingers_.clear();
    motion_.releaseKeys();
}

}  // namespace stage
