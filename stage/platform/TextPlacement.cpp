/*
 * Places the text in the label's local units, trims it if boxed, then maps the same trimmed
 * rectangle twice: through the quad to design space and back to texels for the texture cut.
 */
#include "stage/platform/TextPlacement.hpp"

#include <algorithm>

namespace stage {

std::optional<TextPlacement> placeText(const TextRun& run, Size area, int texelWidth, int texelHeight,
                                       float scale, const Quad& box) {
    // The divisions by scale and by the area's sides below rely on this check.
    if (area.width <= 0 || area.height <= 0 || texelWidth <= 0 || texelHeight <= 0 || scale <= 0)
        return std::nullopt;
    const bool boxed = run.dimensions.width > 0 && run.dimensions.height > 0;
    // The text at its own size, placed in the label's area (local units, y up).
    const float fw = static_cast<float>(texelWidth), fh = static_cast<float>(texelHeight);
    const float tw = fw / scale, th = fh / scale;
    // Negative when the text is wider than the area: 240 texels at scale 2 are 120 units, so
    // centring in 100 gives x0 = -10. Boxed, that keeps 0 to 100 and u runs from 20/240 to
    // 220/240; unboxed, it keeps -10 to 110 and the full 0 to 1.
    const float x0 = run.hAlign == TextHAlign::Left    ? 0
                     : run.hAlign == TextHAlign::Right ? area.width - tw
                                                       : (area.width - tw) / 2;
    const float y0 = run.vAlign == TextVAlign::Bottom ? 0
                     : run.vAlign == TextVAlign::Top  ? area.height - th
                                                      : (area.height - th) / 2;
    // A box cuts off what does not fit; a label's own extent only centres the text.
    const float cx0 = boxed ? std::max(x0, 0.0f) : x0, cx1 = boxed ? std::min(x0 + tw, area.width) : x0 + tw;
    const float cy0 = boxed ? std::max(y0, 0.0f) : y0, cy1 = boxed ? std::min(y0 + th, area.height) : y0 + th;
    if (cx1 <= cx0 || cy1 <= cy0) return std::nullopt;
    const auto unit = [](float v) { return std::clamp(v, 0.0f, 1.0f); };
    const Vec2 o = box.corners[0], du = box.corners[1] - o, dv = box.corners[3] - o;
    const auto at = [&](float x, float y) { return o + du * (x / area.width) + dv * (y / area.height); };
    // Local y goes up but v goes down, so the top edge cy1 gives v0.
    return TextPlacement{{{at(cx0, cy0), at(cx1, cy0), at(cx1, cy1), at(cx0, cy1)}},
                         unit((cx0 - x0) * scale / fw),
                         unit((y0 + th - cy1) * scale / fh),
                         unit((cx1 - x0) * scale / fw),
                         unit((y0 + th - cy0) * scale / fh)};
}

}  // namespace stage
