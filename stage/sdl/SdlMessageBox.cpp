/*
 * Queues messages and works on the front one: the same rectangles serve drawing and touch, so what
 * is seen is what can be hit. Text runs are rebuilt lazily in draw(), when dirty_ is set or the
 * window size differs from the last layout. Touch ids are remembered from begin to end or cancel,
 * apart from the queue.
 */
#include "stage/sdl/SdlMessageBox.hpp"

#include <algorithm>

#include "stage/sdl/SdlOverlay.hpp"

namespace stage {

namespace {
const std::string kEmpty;
constexpr float kPanelHeight = 300;
constexpr Color4B kButton{63, 196, 106, 255};
constexpr Color4B kButtonLight{126, 224, 150, 255};
constexpr Color4B kButtonLip{42, 163, 83, 255};
constexpr Color4B kButtonLine{27, 107, 55, 255};
constexpr float kRibbonWidth = 340;
constexpr float kRibbonHeight = 62;
}  // namespace

void SdlMessageBox::show(const std::string& title, const std::string& text) {
    queue_.push_back({title, text});
    // Only a box that becomes the front one needs new runs; a box queued behind it gets them when
    // close() sets dirty_.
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
    // Leaves 20 at each side of a narrow window: 1340 wide gives a 620 panel at x 360, 600 wide
    // gives 560 at x 20.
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
    // Once no box is open the touch is still consumed, but there is no button to press.
    if (isShown()) pressed_ = okButtonRect(window).containsPoint(at);
    return true;
}

bool SdlMessageBox::touchEnded(int id, Vec2 at, Size window) {
    // The id is erased before close() can run, and true is returned even with the queue empty, so
    // the game never sees the end of a touch whose beginning it was not given.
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
    // The same width and height as the rectangle draw() gives this text; change both together.
    const float inner = panel.size.width - 60;
    titleRun_ = overlay::makeRun(title(), 32, {kRibbonWidth - 40, kRibbonHeight - 8});
    textRun_ = overlay::makeRun(text(), 26, {inner, 130});
    okRun_ = overlay::makeRun(language_ == Language::Chinese ? "确定" : "OK", 30, {180, 60});
    laidOutFor_ = window;
    dirty_ = false;
}

// Drawn as the game's own dialogs are: a sky-blue frame with a dark line around a
// cream panel, the title lettered on a ribbon across the top edge, and a green
// button with a lip that sinks when pressed.
void SdlMessageBox::draw(Renderer& renderer, Size window) {
    if (!isShown()) return;
    if (dirty_ || !(laidOutFor_ == window)) layout(window);
    const Rect panel = panelRect(window);
    const auto grow = [](const Rect& r, float by) {
        return Rect{r.origin.x - by, r.origin.y - by, r.size.width + 2 * by, r.size.height + 2 * by};
    };
    const auto moved = [](const Rect& r, float dx, float dy) {
        return Rect{r.origin.x + dx, r.origin.y + dy, r.size.width, r.size.height};
    };
    overlay::dim(renderer, window);
    overlay::dialogPanel(renderer, panel);
    const Rect ribbon{panel.getMidX() - kRibbonWidth / 2, panel.getMaxY() - kRibbonHeight / 2 - 4,
                      kRibbonWidth, kRibbonHeight};
    overlay::ribbon(renderer, titleRun_, ribbon);

    overlay::text(renderer, textRun_,
                  {panel.getMinX() + 30, panel.getMinY() + 96, panel.size.width - 60, 130}, overlay::kInk);

    const Rect ok = okButtonRect(window);
    // y points up, so sinking subtracts: pressed, the face drops 4 of the lip's 5 and leaves 1
    // showing.
    const float sink = pressed_ ? 4 : 0;
    // Painted back to front: both outlines, 3 larger on every side, then the lip, the face and its
    // highlight.
    overlay::roundedFill(renderer, grow(moved(ok, 0, -5), 3), 22, kButtonLine);
    overlay::roundedFill(renderer, grow(moved(ok, 0, -sink), 3), 22, kButtonLine);
    overlay::roundedFill(renderer, moved(ok, 0, -5), 20, kButtonLip);
    const Rect face = moved(ok, 0, -sink);
    overlay::roundedFill(renderer, face, 20, pressed_ ? kButtonLip : kButton);
    overlay::roundedFill(renderer, {face.origin.x + 12, face.getMaxY() - 16, face.size.width - 24, 9}, 4,
                         kButtonLight);
    overlay::lettering(renderer, okRun_, face, {255, 255, 255, 255}, kButtonLine, 2);
}

}  // namespace stage
