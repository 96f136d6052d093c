// SdlFontCache: TrueType fonts opened once per file and pixel size, and text turned
// into textures with them. Text is rasterised in white so that a label's colour and
// opacity come from vertex colours: a colour change never rasterises again.
//
// A .ttc collection is opened at face 0. A font that cannot be opened is logged once
// and its text is not drawn.
#pragma once

#include <SDL.h>
#include <SDL_ttf.h>

#include <map>
#include <set>
#include <string>
#include <utility>

#include "stage/scene/TextRun.hpp"

namespace stage {

class SdlFontCache {
  public:
    SdlFontCache();
    ~SdlFontCache();
    SdlFontCache(const SdlFontCache&) = delete;
    SdlFontCache& operator=(const SdlFontCache&) = delete;

    // Null (logged once per file) when the font cannot be opened.
    TTF_Font* font(const std::string& path, int pixelSize);

    // A new texture of `run.text`, lines broken at '\n' and, when `wrapPixels` > 0, at
    // that width; lines aligned per run.hAlign. Null when nothing can be drawn.
    SDL_Texture* rasterize(SDL_Renderer* renderer, const TextRun& run, int pixelSize, int wrapPixels,
                           int* width, int* height);
    // The same text as a new ARGB surface (the caller frees it); null when nothing can
    // be drawn.
    SDL_Surface* render(const TextRun& run, int pixelSize, int wrapPixels);

    void clear();

  private:
    std::map<std::pair<std::string, int>, TTF_Font*> fonts_;
    std::set<std::string> failed_;
    bool ttfReady_ = false;
};

}  // namespace stage
