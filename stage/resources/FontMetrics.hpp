// FontMetrics: the size a line of text takes in a font file, in design units.
// The default (TrueTypeMetrics) reads the real font file, so label sizes are the
// same headless and on screen. It also tells which characters a face has no glyph
// for, so the font library can send such text to a fuller face.
#pragma once

#include <string>

#include "stage/math/Size.hpp"

namespace stage {

class FontMetrics {
  public:
    virtual ~FontMetrics() = default;
    // Width of the widest line and the height of all lines ('\n' breaks lines).
    [[nodiscard]] virtual Size measure(const std::string& utf8, const std::string& fontPath, float size) = 0;
    // The characters of `utf8` the font has no glyph for, each once, in the order they
    // first appear; control characters (line breaks) are never missing. Empty when
    // the metrics cannot tell (the default, and a font file that cannot be read).
    [[nodiscard]] virtual std::u32string missingCharacters(const std::string& utf8,
                                                           const std::string& fontPath) {
        return {};
    }
};

}  // namespace stage
