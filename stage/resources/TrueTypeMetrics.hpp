// TrueTypeMetrics: FontMetrics read from TrueType / OpenType font files (also face 0
// of a .ttc collection): advance widths from 'hmtx' through 'cmap' (formats 4 and
// 12), line height from 'hhea'. Only the tables it needs are read, once per path.
//
// A line is as wide as the sum of its advances (no kerning) and as high as
// ascender - descender; lines after the first add the line gap. A character the
// font lacks counts as the font's .notdef glyph.
//
// A font file that is missing or cannot be read falls back to a fixed model, with
// one log line per path: 0.55 em per ASCII character, 1 em per other character,
// 1.2 em per line.
//
//     TrueTypeMetrics metrics;
//     Size s = metrics.measure("Score 12345", "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf", 40);
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "stage/resources/FontMetrics.hpp"

namespace stage {

class TrueTypeMetrics : public FontMetrics {
  public:
    TrueTypeMetrics();
    ~TrueTypeMetrics() override;
    // `fontPath` is an asset name or an absolute path.
    [[nodiscard]] Size measure(const std::string& utf8, const std::string& fontPath, float size) override;
    // From the font's 'cmap': a character it maps to glyph 0 (or to no glyph) is missing.
    [[nodiscard]] std::u32string missingCharacters(const std::string& utf8,
                                                   const std::string& fontPath) override;

    // Measures with the bytes of a font file in memory; the fallback model (and no log
    // line) when they do not hold a usable font. For tests and the fuzz target.
    [[nodiscard]] static Size measureFontData(const std::string& fontData, const std::string& utf8,
                                              float size);
    // The fallback model on its own.
    [[nodiscard]] static Size measureFallback(const std::string& utf8, float size);

  private:
    struct Font;
    // The font at `fontPath`, read once; unusable (logged once) when it cannot be read.
    const Font& load(const std::string& fontPath);
    std::unordered_map<std::string, std::unique_ptr<Font>> fonts_;
};

}  // namespace stage
