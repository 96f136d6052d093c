#include "stage/sdl/SdlInput.hpp"

#include "stage/scene/Director.hpp"

namespace stage {

namespace {
constexpr int kFirstTouchScreenId = 2;  // 0 and 1 are the mouse's fingers
}  // namespace

void SdlInput::setGeometry(Size windowPoints, Size drawablePixels) {
    if (windowPoints.width > 0 && windowPoints.height > 0) points_ = windowPoints;
    if (drawablePixels.width > 0 && drawablePixels.height > 0) pixels_ = drawablePixels;
}

Vec2 SdlInput::toDesign(float xPoints, float yPoints) const {
    const float px = xPoints * pixels_.width / points_.width, py = yPoints * pixels_.height / points_.height;
    return Director::framePointToDesign({px, py}, pixels_);
}

Size SdlInput::designSize() const {
    return Director::designSizeFor(pixels_);
}

Vec2 SdlInput::mirrored(Vec2 p) const {
    const Size d = designSize();
    return {d.width - p.x, d.height - p.y};
}

void SdlInput::updateMouseFingers() {
    const bool want0 = left_ || right_;
    const bool want1 = want0 && (ctrl_ || right_);
    std::vector<TouchDispatcher::Point> began, moved, ended;
    const Vec2 p0 = mouse_, p1 = mirrored(mouse_);
    if (want0 && !finger0_) began.push_back({0, p0});
    if (want1 && !finger1_) began.push_back({1, p1});
    if (!want0 && finger0_) ended.push_back({0, p0});
    if (!want1 && finger1_) ended.push_back({1, p1});
    finger0_ = want0;
    finger1_ = want1;
    if (!ended.empty()) host_.touches(TouchPhase::Ended, ended);
    if (!began.empty()) host_.touches(TouchPhase::Began, began);
}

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
            mouse_ = toDesign(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            if (e.button.button == SDL_BUTTON_LEFT) left_ = down;
            if (e.button.button == SDL_BUTTON_RIGHT) right_ = down;
            updateMouseFingers();
            return true;
        }
        case SDL_MOUSEMOTION: {
            if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
            mouse_ = toDesign(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            std::vector<TouchDispatcher::Point> moved;
            if (finger0_) moved.push_back({0, mouse_});
            if (finger1_) moved.push_back({1, mirrored(mouse_)});
            if (!moved.empty()) host_.touches(TouchPhase::Moved, moved);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Vec2 at = toDesign(e.tfinger.x * points_.width, e.tfinger.y * points_.height);
            const int id = fingerIdFor(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
            if (id < 0) return true;
            const TouchPhase phase = e.type == SDL_FINGERDOWN ? TouchPhase::Began
                                     : e.type == SDL_FINGERUP ? TouchPhase::Ended
                                                              : TouchPhase::Moved;
            if (e.type == SDL_FINGERUP) fingers_.erase(e.tfinger.fingerId);
            host_.touches(phase, {{id, at}});
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            const auto action = keys_.actionFor(e.key.keysym.sym);
            if (!action) return true;
            const bool down = e.type == SDL_KEYDOWN;
            switch (*action) {
                case KeyAction::SecondFinger:
                    ctrl_ = down;
                    updateMouseFingers();
                    break;
                case KeyAction::TiltLeft:
                case KeyAction::TiltRight:
                case KeyAction::TiltUp:
                case KeyAction::TiltDown:
                case KeyAction::FaceDown:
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

void SdlInput::reset() {
    left_ = right_ = ctrl_ = false;
    finger0_ = finger1_ = false;
    fingers_.clear();
    motion_.releaseKeys();
}

}  // namespace stage
