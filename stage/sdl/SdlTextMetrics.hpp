// SdlTextMetrics: FontMetrics measured by SDL_ttf, the library that draws the text,
// with the faces opened as the renderers open them (SdlFontCache: same hinting). A
// line is exactly as wide as it is drawn, so a fitted line is never cut and a boxed
// one never clips where our own metrics and the drawing would round or kern apart.
//
// Heights and the characters a face lacks come from TrueTypeMetrics, as headless; so
// does a width SDL_ttf cannot give (a face it cannot open).
//
//     SdlTextMetrics metrics;
//     Director::shared().setFontMetrics(&metrics);
#pragma once

#include <string>

#include "stage/resources/TrueTypeMetrics.hpp"
#include "stage/sdl/SdlFontCache.hpp"

namespace stage {

class SdlTextMetrics : public FontMetrics {
  public:
    [[nodiscard]] Size measure(const std::string& utf8, const std::string& fontPath, float size) override;
    [[nodiscard]] std::u32string missingCharacters(const std::string& utf8,
                                                   const std::string& fontPath) override;

  private:
    TrueTypeMetrics files_;
    SdlFontCache fonts_;
};

}  // namespace stage
