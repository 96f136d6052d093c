// SdlRenderer's making of textures from image files, and the driver made to forget destroyed ones.
#include <optional>

#include "stage/sdl/SdlRenderer.hpp"

namespace stage {

SDL_Texture* SdlRenderer::upload(const std::string& path) {
    if (takesRgbaDirectly()) {
        // Straight from the decoded pixels, band by band where the file allows: no
        // converted copy of a large sheet, and no whole one beside its texture.
        SDL_Texture* t = nullptr;
        int w = 0;
        bool taken = true;  // SDL made the texture and took every band
        const bool loaded = images_.decodeInBands(
            path,
            [&](int width, int height) {
                w = width;
                t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, width,
                                      height);
                taken = t != nullptr;
                return taken;
            },
            [&](int firstRow, int rows, const std::uint8_t* rgba) {
                const SDL_Rect band{0, firstRow, w, rows};
                taken = taken && SDL_UpdateTexture(t, &band, rgba, w * 4) == 0;
            });
        if (loaded && taken) return t;
        if (t) SDL_DestroyTexture(t);
        // A picture that cannot be had is nothing to draw; one SDL would not take this
        // way goes SDL_image's way below.
        if (taken) return nullptr;
    }
    std::optional<PixelImage> image = images_.decode(path);
    if (!image) return nullptr;
    // A surface over the decoded pixels, made into a texture as SDL_image would; the
    // pixels go when this returns: only the texture stays.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(image->rgba.data(), image->width, image->height,
                                                              32, image->width * 4, SDL_PIXELFORMAT_RGBA32);
    SDL_Texture* t = surface ? SDL_CreateTextureFromSurface(renderer_, surface) : nullptr;
    if (surface) SDL_FreeSurface(surface);
    return t;
}

bool SdlRenderer::takesRgbaDirectly() const {
    // The software renderer keeps SDL_image's way (its blits are the reference pictures).
    if (!isAccelerated()) return false;
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    for (Uint32 i = 0; i < info.num_texture_formats; ++i)
        if (info.texture_formats[i] == SDL_PIXELFORMAT_RGBA32) return true;
    return false;
}

void SdlRenderer::forgetDestroyedTextures() {
    if (!renderer_ || !isAccelerated()) return;
    // One point that changes no pixel (no colour, no alpha, blended), drawn untextured.
    SDL_BlendMode mode = SDL_BLENDMODE_NONE;
    Uint8 r = 0, g = 0, b = 0, a = 0;
    SDL_GetRenderDrawBlendMode(renderer_, &mode);
    SDL_GetRenderDrawColor(renderer_, &r, &g, &b, &a);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
    SDL_RenderDrawPoint(renderer_, 0, 0);
    SDL_RenderFlush(renderer_);
    SDL_SetRenderDrawColor(renderer_, r, g, b, a);
    SDL_SetRenderDrawBlendMode(renderer_, mode);
}

}  // namespace stage
