#include "stage/sdl/SdlImageDecoder.hpp"

#include <SDL_image.h>

#include "stage/core/Log.hpp"
#include "stage/sdl/SdlGlyphRasterizer.hpp"

namespace stage {

std::optional<PixelImage> SdlImageDecoder::decode(const std::string& path) {
    SDL_Surface* surface = IMG_Load(path.c_str());
    if (!surface) {
        log("image: cannot decode \"%s\": %s", path.c_str(), IMG_GetError());
        return std::nullopt;
    }
    std::optional<PixelImage> image = sdlSurfacePixels(surface);
    SDL_FreeSurface(surface);
    return image;
}

}  // namespace stage
