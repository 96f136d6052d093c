// TextLayout: lays text out in a box before it is drawn, so what a label shows is
// known headless: lines are broken at spaces and between CJK characters (never
// before closing punctuation), and the size steps down until the lines fit.
//
//     FittedText f = TextLayout::fit(metrics, hint, fontPath, 24, {170, 80}, 14);
//     label->... f.text (with '\n' at the breaks), f.fontSize, f.extent
#pragma once

#include <string>

#include "stage/math/Size.hpp"

namespace stage {

class FontMetrics;

struct FittedText {
    std::string text;  // with '\n' where the lines break
    float fontSize = 0;
    Size extent;        // the lines' measured size
    bool fits = false;  // false: even the smallest size overflows the box
};

class TextLayout {
  public:
    // `utf8` broken into lines no wider than `width` where it can be (one word
    // longer than the width stays whole). '\n' in the text are kept.
    [[nodiscard]] static std::string wrap(FontMetrics& metrics, const std::string& utf8,
                                          const std::string& fontPath, float size, float width);
    // Whether `utf8` has a CJK character (ideographs, kana, hangul), which only the
    // Chinese face draws; digits, Latin letters and punctuation do not count.
    [[nodiscard]] static bool needsCjkFace(const std::string& utf8);
    // `utf8` with full-width punctuation and spaces as their Latin forms ("！" as
    // "!"), which a Latin face has.
    [[nodiscard]] static std::string latinPunctuation(const std::string& utf8);
    // The largest size from `size` down to `minSize`, in steps of 1, whose wrapped
    // lines fit `box`; at `minSize` when none does.
    [[nodiscard]] static FittedText fit(FontMetrics& metrics, const std::string& utf8,
                                        const std::string& fontPath, float size, Size box, float minSize);
};

}  // namespace stage
