/*
 * Turns a label into plain RGBA pixels: the font cache renders the run to a surface, and
 * sdlSurfacePixels, which SdlImageDecoder also uses, copies it out and leaves the surface to its
 * caller to free.
 */
#include "stage/sdl/SdlGlyphRasterizer.hpp"

#include <algorithm>

#include "stage/core/Log.hpp"

namespace stage {

std::optional<PixelImage> sdlSurfacePixels(SDL_Surface* surface) {
    // RGBA32 names the byte order in memory, so the copy reads R, G, B, A on little- and
    // big-endian machines alike.
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    if (!rgba) {
        warn("image: cannot convert a %dx%d picture: %s", surface->w, surface->h, SDL_GetError());
        return std::nullopt;
    }
    PixelImage image;
    image.width = rgba->w;
    image.height = rgba->h;
    const std::size_t row = static_cast<std::size_t>(rgba->w) * 4;
    image.rgba.resize(row * static_cast<std::size_t>(rgba->h));
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y) {
        // Steps by pitch, not by row, because SDL may pad each line; the copy in image.rgba has no
        // padding.
        const auto* from =
            static_cast<const std::uint8_t*>(rgba->pixels) + static_cast<std::size_t>(y) * rgba->pitch;
        std::copy(from, from + row, image.rgba.data() + static_cast<std::size_t>(y) * row);
    }
    SDL_UnlockSurface(rgba);
    SDL_FreeSurface(rgba);
    return image;
}

std::optional<PixelImage> SdlGlyphRasterizer::rasterize(const TextRun& run, int pixelSize, int wrapPixels) {
    SDL_Surface* surface = fonts_.render(run, pixelSize, wrapPixels);
    if (!surface) return std::nullopt;
    std::optional<PixelImage> image = sdlSurfacePixels(surface);
    SDL_FreeSurface(surface);
    return image;
}

}  // namespace stage
