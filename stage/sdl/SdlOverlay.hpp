// Drawing helpers for what the desktop host shows over the game (message boxes, the
// key help): fonts that have the glyphs, text runs, rectangles. Overlays draw through
// the Renderer interface in design units, after the scene.
#pragma once

#include <string>

#include "stage/math/Rect.hpp"
#include "stage/platform/Renderer.hpp"
#include "stage/scene/TextRun.hpp"

namespace stage::overlay {

// A font file with glyphs for `text`: a Chinese face when it has any CJK character
// (ideographs, kana, hangul), the rounded Latin face otherwise, whatever its
// punctuation. The game's own fonts come first.
[[nodiscard]] std::string fontFor(const std::string& text);
// Whether `text` needs the Chinese face.
[[nodiscard]] bool needsChineseFace(const std::string& text);
// `text` with full-width punctuation and spaces as their Latin forms ("！" as "!"),
// which the Latin face has; other characters are kept.
[[nodiscard]] std::string latinPunctuation(const std::string& text);

// A run laid out in `box` (wrapped to its width).
[[nodiscard]] TextRun makeRun(const std::string& text, float size, Size box,
                              TextHAlign h = TextHAlign::Center, TextVAlign v = TextVAlign::Center);

[[nodiscard]] Quad quadOf(const Rect& r);
void fill(Renderer& renderer, const Rect& r, Color4B color);
// A rectangle with corners rounded to `radius`, drawn as one-unit strips.
void roundedFill(Renderer& renderer, const Rect& r, float radius, Color4B color);
void text(Renderer& renderer, const TextRun& run, const Rect& box, Color4B color);
// Lettering as the game's titles have it: `fill` inside an `outline` `width` thick.
void lettering(Renderer& renderer, const TextRun& run, const Rect& box, Color4B fill, Color4B outline,
               float width);
// The game's dialog look, for what the host draws over the game: a sky-blue frame with
// a dark line and a soft shadow around a cream paper panel (`panel` is the frame's
// outer edge; the paper lies 14 units inside).
void dialogPanel(Renderer& renderer, const Rect& panel, float radius = 30);
// A title lettered in white on a sky-blue ribbon, as across a dialog's top edge.
void ribbon(Renderer& renderer, const TextRun& title, const Rect& box);
// The game's brown ink on the cream paper.
constexpr Color4B kInk{122, 61, 12, 255};
// The shade laid over the game while something is shown above it.
void dim(Renderer& renderer, Size window, std::uint8_t alpha = 140);
[[nodiscard]] Rect grown(const Rect& r, float by);

// A finger the mouse holds besides the pointer, as a small target centred on `at`:
// solid while it is down, faint where it would land.
void fingerMark(Renderer& renderer, Vec2 at, bool down);

}  // namespace stage::overlay
