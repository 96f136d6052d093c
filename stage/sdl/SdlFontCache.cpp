/*
 * Opens fonts on demand, keeps them by path and pixel size, and turns text into pixels with them:
 * rasterize() calls render(), which calls font(), and a null from one ends the chain. The fonts
 * belong to the cache, so a pointer from font() is dead after clear(). Surfaces and textures
 * handed out belong to the caller.
 */
#include "stage/sdl/SdlFontCache.hpp"

#include "stage/core/Log.hpp"
#include "stage/resources/FileSystem.hpp"

namespace stage {

SdlFontCache::SdlFontCache() {
    // TTF_Init counts its callers, so every cache may init and quit on its own.
    ttfReady_ = TTF_Init() == 0;
    if (!ttfReady_) warn("text: SDL_ttf cannot start: %s", TTF_GetError());
}

SdlFontCache::~SdlFontCache() {
    // Fonts have to be closed while SDL_ttf is still running, so this comes before TTF_Quit().
    clear();
    if (ttfReady_) TTF_Quit();
}

// The list of failed files is kept, so a broken font is not logged again after clearing.
void SdlFontCache::clear() {
    for (auto& [key, font] : fonts_) TTF_CloseFont(font);
    fonts_.clear();
}

TTF_Font* SdlFontCache::font(const std::string& path, int pixelSize) {
    if (!ttfReady_ || path.empty()) return nullptr;
    const auto key = std::make_pair(path, pixelSize);
    if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
    std::string why;
    TTF_Font* f = nullptr;
    if (FileSystem::plainFileSize(path, FileLimits::kFont, &why)) {
        f = TTF_OpenFontIndex(path.c_str(), pixelSize, 0);
        if (!f) why = TTF_GetError();
    }
    if (!f) {
        // Keyed by path alone, so a broken file asked for in several sizes is logged once. It only
        // quiets the log: the next call tries the file again.
        if (failed_.insert(path).second) warn("text: cannot open font \"%s\": %s", path.c_str(), why.c_str());
        return nullptr;
    }
    // Light hinting: full hinting makes some rounded faces ten times slower to draw.
    TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
    fonts_.emplace(key, f);
    return f;
}

SDL_Surface* SdlFontCache::render(const TextRun& run, int pixelSize, int wrapPixels) {
    if (run.text.empty()) return nullptr;
    TTF_Font* f = font(run.fontPath, pixelSize);
    if (!f) return nullptr;
    const SDL_Color white{255, 255, 255, 255};
    // A fitted run comes with its lines broken already, measured by the same font:
    // wrapping it again where the rasteriser's rounding differs would add a line.
    if (run.fitted) wrapPixels = 0;
    SDL_Surface* surface = nullptr;
    // The plain call does not break lines, so text with '\n' takes the wrapped one even without a
    // width; a width of 0 breaks at the newlines only.
    if (wrapPixels > 0 || run.text.find('\n') != std::string::npos) {
        const int align = run.hAlign == TextHAlign::Left    ? TTF_WRAPPED_ALIGN_LEFT
                          : run.hAlign == TextHAlign::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                            : TTF_WRAPPED_ALIGN_CENTER;
        // The alignment is stored in the font, which other labels share, so it is set anew before
        // each wrapped drawing.
        TTF_SetFontWrappedAlign(f, align);
        surface = TTF_RenderUTF8_Blended_Wrapped(f, run.text.c_str(), white, static_cast<Uint32>(wrapPixels));
    } else {
        surface = TTF_RenderUTF8_Blended(f, run.text.c_str(), white);
    }
    if (!surface) warn("text: cannot draw \"%s\": %s", run.text.c_str(), TTF_GetError());
    return surface;
}

SDL_Texture* SdlFontCache::rasterize(SDL_Renderer* renderer, const TextRun& run, int pixelSize,
                                     int wrapPixels, int* width, int* height) {
    SDL_Surface* surface = render(run, pixelSize, wrapPixels);
    if (!surface) return nullptr;
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
    *width = surface->w;
    *height = surface->h;
    // The surface is freed before the texture is checked, so neither outcome leaks it; its size
    // had to be read first.
    SDL_FreeSurface(surface);
    if (!texture) {
        warn("text: cannot make a texture for \"%s\": %s", run.text.c_str(), SDL_GetError());
        return nullptr;
    }
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
    return texture;
}

}  // namespace stage
