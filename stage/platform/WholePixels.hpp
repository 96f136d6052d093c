// wholePixelShift: where an upright quad (edges along the pixel rows and columns) must
// move to start on a whole pixel. A picture of odd size centred on a whole point starts
// on a half pixel; drawn there, one renderer smooths its edges over two pixels and
// another rounds each picture its own way, so two pictures meant to meet show a step.
// Moved by less than a pixel, a picture drawn at its own size maps texel to pixel on
// every renderer. Turned quads keep their exact place.
//
//     if (const auto shift = wholePixelShift(p[0], p[1], p[3], /*yUp*/ true))
//         for (Vec2& corner : p) corner = corner + *shift;
#pragma once

#include <cmath>
#include <optional>

#include "stage/math/Vec2.hpp"

namespace stage {

// `first`, `second` and `fourth`: the quad's corners in pixels (the picture's bottom
// left, bottom right and top left); `yUp`: whether y grows upwards. The shift moves the
// first corner to the whole pixel at or left of it, and down to the nearest row edge
// below it (a hair's breadth counts as on it).
[[nodiscard]] inline std::optional<Vec2> wholePixelShift(Vec2 first, Vec2 second, Vec2 fourth, bool yUp) {
    constexpr float kHair = 1e-3f;
    if (std::fabs(second.y - first.y) >= kHair || std::fabs(fourth.x - first.x) >= kHair) return std::nullopt;
    const float y = yUp ? std::ceil(first.y - kHair) : std::floor(first.y + kHair);
    return Vec2{std::floor(first.x + kHair) - first.x, y - first.y};
}

}  // namespace stage
