/*
 * Draws a translucent panel with a title and a three-cell row for each key binding. The text is
 * laid out on the first draw and again when the window size changes, and otherwise reused. Layout
 * and drawing share one column calculation, so text is sized for the cell it lands in.
 */
#include "stage/sdl/SdlHelpOverlay.hpp"

#include <algorithm>

#include "stage/sdl/SdlOverlay.hpp"

namespace stage {

namespace {

constexpr float kMargin = 30;
constexpr float kTitleHeight = 56;

struct Columns {
    float x[3];
    float width[3];
    float rowHeight;
};

// The columns share what is left inside the margins and 20 more on each side: a window 1340 wide
// gives w = 1240 and columns at 50, 298 and 868.4.
Columns columnsFor(Size window, std::size_t rowCount) {
    const float w = window.width - 2 * kMargin - 40;
    // At least one row's height, so that an empty table divides by nothing.
    const float rows = static_cast<float>(std::max<std::size_t>(rowCount, 1));
    return {{kMargin + 20, kMargin + 20 + w * 0.2f, kMargin + 20 + w * 0.66f},
            {w * 0.2f, w * 0.46f, w * 0.34f},
            (window.height - 2 * kMargin - kTitleHeight - 20) / rows};
}

}  // namespace

void SdlHelpOverlay::layout(Size window) {
    runs_.clear();
    const Columns c = columnsFor(window, keys_.rows().size());
    runs_.push_back(overlay::makeRun("Keys · 按键", 30, {window.width - 2 * kMargin, kTitleHeight}));
    for (const KeyBinding& b : keys_.rows()) {
        const char* cells[3] = {b.keyNames, b.english, b.chinese};
        for (int i = 0; i < 3; ++i)
            runs_.push_back(overlay::makeRun(cells[i], 19, {c.width[i], c.rowHeight}, TextHAlign::Left));
    }
    laidOutFor_ = window;
}

void SdlHelpOverlay::draw(Renderer& renderer, Size window) {
    if (!shown_) return;
    if (runs_.empty() || !(laidOutFor_ == window)) layout(window);
    const Columns c = columnsFor(window, keys_.rows().size());
    overlay::fill(renderer, {kMargin, kMargin, window.width - 2 * kMargin, window.height - 2 * kMargin},
                  {20, 24, 32, 225});
    const float top = window.height - kMargin;
    overlay::text(renderer, runs_[0], {kMargin, top - kTitleHeight, window.width - 2 * kMargin, kTitleHeight},
                  {251, 200, 21, 255});
    for (std::size_t row = 0; row < keys_.rows().size(); ++row) {
        // y grows upwards, so this is the row's lower edge: with height 640 and 12 rows, row 0 is
        // at 610 - 56 - 42 = 512.
        const float y = top - kTitleHeight - static_cast<float>(row + 1) * c.rowHeight;
        for (int i = 0; i < 3; ++i) {
            const Color4B color = i == 0 ? Color4B{251, 200, 21, 255} : Color4B{235, 235, 235, 255};
            // Follows layout's push order, title first: row 2's English cell is run 1 + 2 * 3 + 1
            // = 8.
            overlay::text(renderer, runs_[1 + row * 3 + static_cast<std::size_t>(i)],
                          {c.x[i], y, c.width[i], c.rowHeight}, color);
        }
    }
}

}  // namespace stage
