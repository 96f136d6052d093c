// SdlImageDecoder: image files (PNG, JPEG) decoded with SDL_image for the GL
// renderer. IMG_Init is the caller's, as for the SDL renderer.
#pragma once

#include "stage/gl/ImageDecoder.hpp"

namespace stage {

class SdlImageDecoder : public ImageDecoder {
  public:
    [[nodiscard]] std::optional<PixelImage> decode(const std::string& path) override;
};

}  // namespace stage
