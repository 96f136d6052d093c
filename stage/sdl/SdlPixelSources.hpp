// SdlPixelSources: the GL renderer's pictures (SDL_image) and letters (SDL_ttf, the
// same fonts and hinting as the SDL renderer) for a host that keeps SDL's headers out
// of its own code: the phone's library. Only SDL's core, SDL_image and SDL_ttf are
// used; SDL's video and sound are never started.
//
//     SdlPixelSources pixels;
//     GlRenderer gl(pixels.images(), pixels.glyphs());
#pragma once

#include <memory>

#include "stage/platform/GlyphRasterizer.hpp"
#include "stage/platform/ImageDecoder.hpp"

namespace stage {

class SdlImageDecoder;
class SdlGlyphRasterizer;

class SdlPixelSources {
  public:
    SdlPixelSources();
    ~SdlPixelSources();
    SdlPixelSources(const SdlPixelSources&) = delete;
    SdlPixelSources& operator=(const SdlPixelSources&) = delete;

    [[nodiscard]] ImageDecoder& images();
    [[nodiscard]] GlyphRasterizer& glyphs();

  private:
    std::unique_ptr<SdlImageDecoder> images_;
    std::unique_ptr<SdlGlyphRasterizer> glyphs_;
    bool imagesStarted_ = false;
};

}  // namespace stage
