/*
 * Counts down a timed message and, while time is left, draws it centred on a dialog panel 40 units
 * above the window's bottom.
 */
#include "stage/sdl/SdlNoticeCard.hpp"

#include <algorithm>

#include "stage/sdl/SdlOverlay.hpp"

namespace stage {

namespace {
constexpr float kWidth = 600;
constexpr float kHeight = 116;
constexpr float kBottom = 40;
}  // namespace

void SdlNoticeCard::show(const std::string& text, double seconds) {
    text_ = text;
    left_ = seconds;
    dirty_ = true;
}

void SdlNoticeCard::tick(double dt) {
    left_ = std::max(0.0, left_ - dt);
}

void SdlNoticeCard::draw(Renderer& renderer, Size window) {
    if (!isShown()) return;
    const float w = std::min(kWidth, window.width - 40);
    // The text is laid out in the first draw after show() and reused until the next; w - 48
    // matches the 24 units grown() takes off each side.
    if (dirty_) {
        run_ = overlay::makeRun(text_, 23, {w - 48, kHeight - 40});
        dirty_ = false;
    }
    const Rect panel{(window.width - w) / 2, kBottom, w, kHeight};
    overlay::dialogPanel(renderer, panel, 24);
    overlay::text(renderer, run_, overlay::grown(panel, -24), overlay::kInk);
}

}  // namespace stage
