#include "stage/sdl/SdlHelpOverlay.hpp"

#include <algorithm>

#include "stage/sdl/SdlOverlay.hpp"

namespace stage {

namespace {

constexpr float kMargin = 24;
constexpr float kRibbonWidth = 300;
constexpr float kRibbonHeight = 50;
constexpr float kPaperInset = 14;
constexpr Color4B kKeyInk{23, 98, 143, 255};

struct Layout {
    Rect panel;
    Rect ribbon;
    float top;  // of the first row
    float x[3];
    float width[3];
    float rowHeight;
};

// The panel fills the window but for a margin (and the ribbon's upper half above it);
// the rows share the paper below the ribbon.
Layout layoutFor(Size window, std::size_t rowCount) {
    Layout l{};
    l.panel = {kMargin, kMargin, window.width - 2 * kMargin, window.height - 2 * kMargin - kRibbonHeight / 2};
    l.ribbon = {window.width / 2 - kRibbonWidth / 2, l.panel.getMaxY() - kRibbonHeight / 2, kRibbonWidth,
                kRibbonHeight};
    const float left = l.panel.getMinX() + kPaperInset + 16;
    const float w = l.panel.size.width - 2 * (kPaperInset + 16);
    l.x[0] = left;
    l.x[1] = left + w * 0.2f;
    l.x[2] = left + w * 0.64f;
    l.width[0] = w * 0.2f;
    l.width[1] = w * 0.44f;
    l.width[2] = w * 0.36f;
    l.top = l.ribbon.getMinY() - 6;
    const float bottom = l.panel.getMinY() + kPaperInset + 6;
    // At least one row's height, so that an empty table divides by nothing.
    l.rowHeight = (l.top - bottom) / static_cast<float>(std::max<std::size_t>(rowCount, 1));
    return l;
}

}  // namespace

void SdlHelpOverlay::layout(Size window) {
    runs_.clear();
    const Layout l = layoutFor(window, keys_.rows().size());
    runs_.push_back(overlay::makeRun("Keys · 按键", 28, {kRibbonWidth - 24, kRibbonHeight - 8}));
    for (const KeyBinding& b : keys_.rows()) {
        const char* cells[3] = {b.keyNames, b.english, b.chinese};
        for (int i = 0; i < 3; ++i)
            runs_.push_back(overlay::makeRun(cells[i], 18, {l.width[i], l.rowHeight}, TextHAlign::Left));
    }
    laidOutFor_ = window;
}

// Drawn as the game's dialogs are (the message box's look): the game dimmed, a
// sky-blue frame around cream paper, the title on a ribbon across the top edge, the
// keys in the frame's blue and what they do in the game's brown.
void SdlHelpOverlay::draw(Renderer& renderer, Size window) {
    if (!shown_) return;
    if (runs_.empty() || !(laidOutFor_ == window)) layout(window);
    const Layout l = layoutFor(window, keys_.rows().size());
    overlay::dim(renderer, window, 160);
    overlay::dialogPanel(renderer, l.panel);
    overlay::ribbon(renderer, runs_[0], l.ribbon);
    for (std::size_t row = 0; row < keys_.rows().size(); ++row) {
        const float y = l.top - static_cast<float>(row + 1) * l.rowHeight;
        for (int i = 0; i < 3; ++i) {
            overlay::text(renderer, runs_[1 + row * 3 + static_cast<std::size_t>(i)],
                          {l.x[i], y, l.width[i], l.rowHeight}, i == 0 ? kKeyInk : overlay::kInk);
        }
    }
}

}  // namespace stage
