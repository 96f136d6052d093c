// PixelImage: decoded 8-bit RGBA pixels, top row first, straight alpha. What image
// decoders and glyph rasterisers hand the GL renderer, and what it reads back.
#pragma once

#include <cstdint>
#include <vector>

namespace stage {

struct PixelImage {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;

    [[nodiscard]] bool empty() const { return width <= 0 || height <= 0 || rgba.empty(); }
};

}  // namespace stage
