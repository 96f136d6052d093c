// GlyphRasterizer: turns a label's text into an RGBA bitmap for the GL renderer. The
// text is white with its coverage in alpha, so a label's colour and opacity come from
// the vertex colour and a colour change never rasterises again.
#pragma once

#include <optional>

#include "stage/platform/PixelImage.hpp"
#include "stage/scene/TextRun.hpp"

namespace stage {

class GlyphRasterizer {
  public:
    virtual ~GlyphRasterizer() = default;
    // `run.text` at `pixelSize`, lines broken at '\n' and, when `wrapPixels` > 0, at
    // that width, aligned per run.hAlign. Nothing when there is nothing to draw.
    [[nodiscard]] virtual std::optional<PixelImage> rasterize(const TextRun& run, int pixelSize,
                                                              int wrapPixels) = 0;
};

}  // namespace stage
