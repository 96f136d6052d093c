// GlAlphaMap: where a picture with some transparency (a sheet) is opaque, by cells of
// 8 x 8 texels, noted as its rows are uploaded, so that the GL renderer draws an opaque
// part of a sheet (a backdrop packed beside sprites) without blending.
//
//     GlAlphaMap map(width, height);
//     map.addRows(firstRow, rows, rgba);                  // every band, top first
//     const GlOpacity o = map.opacityWithin(source);      // texels, top row first
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "stage/math/Rect.hpp"

namespace stage {

// How much of a quad's picture is opaque: none of it, the texels inside its source
// rectangle only (texels beside it bleed in wherever it is not sampled texel for
// pixel), or inside and around.
enum class GlOpacity { Translucent, Inside, Everywhere };

class GlAlphaMap {
  public:
    GlAlphaMap(int width, int height);

    void addRows(int firstRow, int rows, const std::uint8_t* rgba);
    // Worked out once for each rectangle asked for. A cell only partly under the
    // rectangle counts whole, so an opaque part not on the cells may read as translucent.
    [[nodiscard]] GlOpacity opacityWithin(const Rect& source);

  private:
    // Whether every cell under texels [x0, x1) x [y0, y1), clamped to the picture, is opaque.
    [[nodiscard]] bool opaque(int x0, int y0, int x1, int y1) const;

    int width_, height_, cellsX_, cellsY_;
    std::vector<bool> seeThrough_;  // a cell with a texel below full alpha
    std::map<std::array<float, 4>, GlOpacity> known_;
};

}  // namespace stage
