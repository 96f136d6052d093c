// ImageDecoder: turns an image file into RGBA pixels for the GL renderer, so that the
// renderer needs no image library. The desktop hands it SDL_image's decoder; a phone
// build hands it its own.
//
//     SdlImageDecoder images;
//     GlRenderer gl(images, glyphs);
#pragma once

#include <optional>
#include <string>

#include "stage/gl/PixelImage.hpp"

namespace stage {

class ImageDecoder {
  public:
    virtual ~ImageDecoder() = default;
    // Nothing (and one log line) when the file cannot be read or decoded.
    [[nodiscard]] virtual std::optional<PixelImage> decode(const std::string& path) = 0;
};

}  // namespace stage
