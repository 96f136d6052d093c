/*
 * Owns the image decoder and glyph rasterizer, and keeps SDL_image started for as long as they
 * live.
 */
#include "stage/sdl/SdlPixelSources.hpp"

#include <SDL_image.h>

#include "stage/core/Log.hpp"
#include "stage/sdl/SdlGlyphRasterizer.hpp"
#include "stage/sdl/SdlImageDecoder.hpp"

namespace stage {

SdlPixelSources::SdlPixelSources()
    : images_(std::make_unique<SdlImageDecoder>()), glyphs_(std::make_unique<SdlGlyphRasterizer>()) {
    // The game's pictures are PNG and JPEG files.
    const int wanted = IMG_INIT_PNG | IMG_INIT_JPG;
    const int started = IMG_Init(wanted);
    // One format started is enough to owe an IMG_Quit, even when the other failed.
    imagesStarted_ = started != 0;
    if ((started & wanted) != wanted)
        warn("image: not every picture format is available: %s", IMG_GetError());
}

SdlPixelSources::~SdlPixelSources() {
    // Released by hand because members otherwise outlive the destructor's body, and so IMG_Quit.
    glyphs_.reset();
    images_.reset();
    if (imagesStarted_) IMG_Quit();
}

ImageDecoder& SdlPixelSources::images() {
    return *images_;
}

GlyphRasterizer& SdlPixelSources::glyphs() {
    return *glyphs_;
}

}  // namespace stage
