#include "stage/scene/Viewport.hpp"

#include <algorithm>
#include <cmath>

namespace stage {

Viewport Viewport::fit(Size visible, Size frame) {
    Viewport v;
    v.visible = visible;
    v.frame = frame;
    if (visible.width <= 0 || visible.height <= 0 || frame.width <= 0 || frame.height <= 0) return v;
    const float byWidth = frame.width / visible.width, byHeight = frame.height / visible.height;
    // A visible size made from this frame fits both ways: keep the height's scale, so
    // that its rows map back exactly.
    v.scale = byWidth < byHeight * (1 - 1e-5f) ? byWidth : byHeight;
    // Whole pixels for the bands: the picture's edges do not blur into them.
    v.origin = {std::floor((frame.width - visible.width * v.scale) / 2 + 0.5f),
                std::floor((frame.height - visible.height * v.scale) / 2 + 0.5f)};
    return v;
}

bool Viewport::hasBands() const {
    return origin.x >= 1 || origin.y >= 1;
}

Vec2 Viewport::toDesignUnclamped(Vec2 p) const {
    return {(p.x - origin.x) / scale, visible.height - (p.y - origin.y) / scale};
}

std::optional<Vec2> Viewport::toDesign(Vec2 p) const {
    const Vec2 d = toDesignUnclamped(p);
    // Half a pixel of slack: the picture's last row and column are the picture's.
    const float slack = 0.5f / scale;
    if (d.x < -slack || d.y < -slack || d.x > visible.width + slack || d.y > visible.height + slack)
        return std::nullopt;
    return clampToVisible(d);
}

Vec2 Viewport::clampToVisible(Vec2 d) const {
    return {std::clamp(d.x, 0.0f, visible.width), std::clamp(d.y, 0.0f, visible.height)};
}

Vec2 Viewport::toPixel(Vec2 d) const {
    return {origin.x + d.x * scale, origin.y + (visible.height - d.y) * scale};
}

}  // namespace stage
