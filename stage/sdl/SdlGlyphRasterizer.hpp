// SdlGlyphRasterizer: labels rasterised by SDL_ttf for the GL renderer, with the same
// fonts, hinting and wrapping as the SDL renderer, so both draw the same letters.
#pragma once

#include "stage/platform/GlyphRasterizer.hpp"
#include "stage/sdl/SdlFontCache.hpp"

namespace stage {

class SdlGlyphRasterizer : public GlyphRasterizer {
  public:
    [[nodiscard]] std::optional<PixelImage> rasterize(const TextRun& run, int pixelSize,
                                                      int wrapPixels) override;

  private:
    SdlFontCache fonts_;
};

// A surface's pixels as RGBA, top row first; nothing when they cannot be converted.
[[nodiscard]] std::optional<PixelImage> sdlSurfacePixels(SDL_Surface* surface);

}  // namespace stage
