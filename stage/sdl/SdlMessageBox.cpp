#include "stage/sdl/SdlMessageBox.hpp"

#include <algorithm>

#include "stage/sdl/SdlOverlay.hpp"

namespace stage {

namespace {
const std::string kEmpty;
constexpr float kPanelHeight = 300;
constexpr Color4B kInk{96, 42, 5, 255};
}  // namespace

void SdlMessageBox::show(const std::string& title, const std::string& text) {
    queue_.push_back({title, text});
    if (queue_.size() == 1) dirty_ = true;
}

const std::string& SdlMessageBox::title() const {
    return queue_.empty() ? kEmpty : queue_.front().title;
}
const std::string& SdlMessageBox::text() const {
    return queue_.empty() ? kEmpty : queue_.front().text;
}

bool SdlMessageBox::close() {
    if (queue_.empty()) return false;
    queue_.pop_front();
    pressed_ = false;
    dirty_ = true;
    return true;
}

Rect SdlMessageBox::panelRect(Size window) const {
    const float w = std::min(620.0f, window.width - 40);
    return {(window.width - w) / 2, (window.height - kPanelHeight) / 2, w, kPanelHeight};
}

Rect SdlMessageBox::okButtonRect(Size window) const {
    const Rect panel = panelRect(window);
    return {panel.getMidX() - 90, panel.getMinY() + 24, 180, 60};
}

bool SdlMessageBox::touchBegan(int id, Vec2 at, Size window) {
    if (!isShown()) return false;
    touches_.insert(id);
    pressed_ = okButtonRect(window).containsPoint(at);
    return true;
}

bool SdlMessageBox::touchMoved(int id, Vec2 at, Size window) {
    if (!touches_.count(id)) return false;
    if (isShown()) pressed_ = okButtonRect(window).containsPoint(at);
    return true;
}

bool SdlMessageBox::touchEnded(int id, Vec2 at, Size window) {
    if (!touches_.erase(id)) return false;
    if (isShown() && okButtonRect(window).containsPoint(at)) close();
    pressed_ = false;
    return true;
}

bool SdlMessageBox::touchCancelled(int id) {
    if (!touches_.erase(id)) return false;
    pressed_ = false;
    return true;
}

void SdlMessageBox::layout(Size window) {
    const Rect panel = panelRect(window);
    const float inner = panel.size.width - 40;
    titleRun_ = overlay::makeRun(title(), 34, {inner, 56});
    textRun_ = overlay::makeRun(text(), 26, {inner, 130});
    okRun_ = overlay::makeRun(language_ == Language::Chinese ? "确定" : "OK", 30, {180, 60});
    laidOutFor_ = window;
    dirty_ = false;
}

void SdlMessageBox::draw(Renderer& renderer, Size window) {
    if (!isShown()) return;
    if (dirty_ || !(laidOutFor_ == window)) layout(window);
    const Rect panel = panelRect(window);
    overlay::fill(renderer, {0, 0, window.width, window.height}, {0, 0, 0, 140});
    overlay::fill(renderer,
                  {panel.origin.x - 4, panel.origin.y - 4, panel.size.width + 8, panel.size.height + 8},
                  kInk);
    overlay::fill(renderer, panel, {250, 244, 228, 255});
    const float inner = panel.size.width - 40;
    overlay::text(renderer, titleRun_, {panel.getMinX() + 20, panel.getMaxY() - 76, inner, 56}, kInk);
    overlay::text(renderer, textRun_, {panel.getMinX() + 20, panel.getMinY() + 96, inner, 130},
                  {40, 40, 40, 255});
    const Rect ok = okButtonRect(window);
    overlay::fill(renderer, ok, pressed_ ? Color4B{220, 165, 10, 255} : Color4B{251, 200, 21, 255});
    overlay::text(renderer, okRun_, ok, kInk);
}

}  // namespace stage
