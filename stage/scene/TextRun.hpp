// TextRun: what a label asks a renderer to draw. `revision` changes whenever the
// text, font, size, dimensions or alignment change, so a renderer can keep the
// rasterised texture in `backendData` until then.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "stage/math/Size.hpp"

namespace stage {

enum class TextHAlign { Left, Center, Right };
enum class TextVAlign { Top, Center, Bottom };

struct TextRun {
    std::string text;
    std::string
        source;  // the text as the game set it, when `text` differs (lines broken, punctuation made Latin)
    std::string fontName;  // as the game names it ("fzktjt.ttf", "Arial", ...)
    std::string fontPath;  // resolved file, empty when no font file was found
    float fontSize = 12;
    Size dimensions;  // zero: the text's own extent
    TextHAlign hAlign = TextHAlign::Center;
    TextVAlign vAlign = TextVAlign::Center;
    bool fitted = false;  // `text` is broken into lines that fit: not to be wrapped again
    std::uint64_t revision = 0;
    mutable std::shared_ptr<void> backendData;
};

}  // namespace stage
