/*
 * Keeps one flag per cell, raised by a texel below full alpha and not lowered afterwards. Uploaded
 * rows raise the flags; a query widens its rectangle to whole texels, tests the cells under it and
 * stores the answer under the rectangle's four floats. New rows empty those stored answers, since
 * they may turn an opaque cell see-through.
 */
#include "stage/gl/GlAlphaMap.hpp"

#include <algorithm>
#include <cmath>

namespace stage {

namespace {

constexpr int kCell = 8;

}  // namespace

// Cell counts round up, so a width of 20 gives (20 + 7) / 8 = 3 cells, the last one partly filled.
GlAlphaMap::GlAlphaMap(int width, int height)
    : width_(std::max(0, width)),
      height_(std::max(0, height)),
      cellsX_((width_ + kCell - 1) / kCell),
      cellsY_((height_ + kCell - 1) / kCell),
      seeThrough_(static_cast<std::size_t>(cellsX_) * static_cast<std::size_t>(cellsY_), false) {}

void GlAlphaMap::addRows(int firstRow, int rows, const std::uint8_t* rgba) {
    for (int y = 0; y < rows && firstRow + y < height_; ++y) {
        const std::uint8_t* row = rgba + static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) * 4;
        const std::size_t cells = static_cast<std::size_t>((firstRow + y) / kCell) * cellsX_;
        for (int x = 0; x < width_; ++x)
            if (row[x * 4 + 3] != 255) {
                seeThrough_[cells + static_cast<std::size_t>(x / kCell)] = true;
                // From x = 10 this gives 15, and the loop's ++x goes on at 16, the next cell.
                x = (x / kCell + 1) * kCell - 1;  // the rest of the cell's row tells nothing more
            }
    }
    known_.clear();
}

bool GlAlphaMap::opaque(int x0, int y0, int x1, int y1) const {
    x0 = std::max(0, x0), y0 = std::max(0, y0);
    x1 = std::min(width_, x1), y1 = std::min(height_, y1);
    if (x1 <= x0 || y1 <= y0) return false;
    for (int cy = y0 / kCell; cy * kCell < y1; ++cy)
        for (int cx = x0 / kCell; cx * kCell < x1; ++cx)
            if (seeThrough_[static_cast<std::size_t>(cy) * cellsX_ + cx]) return false;
    return true;
}

GlOpacity GlAlphaMap::opacityWithin(const Rect& source) {
    const std::array<float, 4> key{source.origin.x, source.origin.y, source.size.width, source.size.height};
    const auto found = known_.find(key);
    if (found != known_.end()) return found->second;
    const int x0 = static_cast<int>(std::floor(source.origin.x));
    const int y0 = static_cast<int>(std::floor(source.origin.y));
    const int x1 = static_cast<int>(std::ceil(source.getMaxX()));
    const int y1 = static_cast<int>(std::ceil(source.getMaxY()));
    // A source from x = 8 to 16 needs cell 1 opaque for Inside, and cells 0 to 2 for Everywhere,
    // as the wider test covers 7 to 17.
    GlOpacity o = GlOpacity::Translucent;
    // Smooth sampling reaches a texel past the rectangle's edge.
    if (opaque(x0, y0, x1, y1))
        o = opaque(x0 - 1, y0 - 1, x1 + 1, y1 + 1) ? GlOpacity::Everywhere : GlOpacity::Inside;
    return known_.emplace(key, o).first->second;
}

}  // namespace stage
