// Rect: an axis-aligned rectangle, origin at its bottom-left corner.
#pragma once

#include <algorithm>

#include "stage/math/Size.hpp"
#include "stage/math/Vec2.hpp"

namespace stage {

// The far edges are computed from origin and size on every call, so changing either field needs no
// other update. A size is expected to be non-negative: with x 5 and width -10, getMaxX() is -5,
// below getMinX(), and containsPoint() fails for every point.
struct Rect {
    Vec2 origin;
    Size size;

    constexpr Rect() = default;
    constexpr Rect(float x, float y, float w, float h) : origin(x, y), size(w, h) {}
    constexpr Rect(Vec2 o, Size s) : origin(o), size(s) {}
    constexpr bool operator==(const Rect&) const = default;

    [[nodiscard]] constexpr float getMinX() const { return origin.x; }
    [[nodiscard]] constexpr float getMidX() const { return origin.x + size.width / 2; }
    [[nodiscard]] constexpr float getMaxX() const { return origin.x + size.width; }
    [[nodiscard]] constexpr float getMinY() const { return origin.y; }
    [[nodiscard]] constexpr float getMidY() const { return origin.y + size.height / 2; }
    [[nodiscard]] constexpr float getMaxY() const { return origin.y + size.height; }

    // Edges count as inside.
    [[nodiscard]] constexpr bool containsPoint(Vec2 p) const {
        return p.x >= getMinX() && p.x <= getMaxX() && p.y >= getMinY() && p.y <= getMaxY();
    }
    // Touching edges count as intersecting.
    [[nodiscard]] constexpr bool intersectsRect(const Rect& o) const {
        // The rectangles are apart as soon as one ends before the other begins on either axis.
        // Spans 0..10 and 10..20 still meet, because 10 < 10 is false.
        return !(getMaxX() < o.getMinX() || o.getMaxX() < getMinX() || getMaxY() < o.getMinY() ||
                 o.getMaxY() < getMinY());
    }
    // Smallest rectangle covering both. A zero-sized one still counts by its origin: (0, 0, 0, 0)
    // with (5, 5, 10, 10) gives (0, 0, 15, 15).
    [[nodiscard]] Rect unionWith(const Rect& o) const {
        const float x0 = std::min(getMinX(), o.getMinX()), y0 = std::min(getMinY(), o.getMinY());
        const float x1 = std::max(getMaxX(), o.getMaxX()), y1 = std::max(getMaxY(), o.getMaxY());
        return {x0, y0, x1 - x0, y1 - y0};
    }
};

}  // namespace stage
