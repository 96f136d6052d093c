/*
 * Turns strings and rectangles into draw calls for what lies over the game. makeRun picks a font,
 * adapts the punctuation, breaks the lines and stamps a revision; text or lettering then draws the
 * run. Shapes come down to fill, which hands the renderer one quad: roundedFill stacks such quads,
 * and dialogPanel and ribbon stack rounded fills. Only the revision counter is kept between calls,
 * so callers hold their runs. Later calls cover earlier ones, and y grows upwards.
 */
#include "stage/sdl/SdlOverlay.hpp"

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "stage/resources/FileSystem.hpp"
#include "stage/resources/FontLibrary.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/TextLayout.hpp"

namespace stage::overlay {

namespace {

// The list is in order of preference; when no name exists the result is an empty path.
std::string firstExisting(std::initializer_list<const char*> names) {
    const FileSystem& fs = FileSystem::shared();
    for (const char* name : names)
        if (fs.exists(name)) return fs.fullPath(name);
    return {};
}

// Goes up by one for each run made. The renderer keeps the revision with a run's picture and
// rasterizes again when the two differ.
std::uint64_t g_revision = 0;

}  // namespace

bool needsChineseFace(const std::string& text) {
    return TextLayout::needsCjkFace(text);
}

std::string latinPunctuation(const std::string& text) {
    return TextLayout::latinPunctuation(text);
}

std::string fontFor(const std::string& text) {
    if (needsChineseFace(text)) {
        return firstExisting({"fzktjt.ttf", "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf",
                              "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"});
    }
    return firstExisting({"arialroundedbold.ttf", "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
                          "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
}

TextRun makeRun(const std::string& text, float size, Size box, TextHAlign h, TextVAlign v) {
    TextRun run;
    run.text = needsChineseFace(text) ? text : latinPunctuation(text);
    // The face is checked against the text after its punctuation was changed, since those are the
    // characters that get drawn.
    run.fontPath =
        FontLibrary::shared().faceCovering(fontFor(text), run.text, Director::shared().fontMetrics());
    run.fontName = run.fontPath;
    // Broken into lines here, as labels are, so a file name stays whole and no
    // character is left alone on the last line; SDL_ttf would break anywhere in a
    // line of Chinese; the lines are kept as they are when drawn.
    if (box.width > 2) {
        // Lines are broken 2 units short of the box, so a box 100 wide wraps at 98; one 2 wide or
        // less is not wrapped here.
        run.text =
            TextLayout::wrap(Director::shared().fontMetrics(), run.text, run.fontPath, size, box.width - 2);
        run.fitted = true;
    }
    run.fontSize = size;
    run.dimensions = box;
    run.hAlign = h;
    run.vAlign = v;
    run.revision = ++g_revision;
    return run;
}

Quad quadOf(const Rect& r) {
    // Bottom left, bottom right, top right, top left: the renderer pairs texture corners with this
    // order, so another would turn or mirror text.
    return {{{r.getMinX(), r.getMinY()},
             {r.getMaxX(), r.getMinY()},
             {r.getMaxX(), r.getMaxY()},
             {r.getMinX(), r.getMaxY()}}};
}

void fill(Renderer& renderer, const Rect& r, Color4B color) {
    renderer.drawSolid(quadOf(r), color);
}

void roundedFill(Renderer& renderer, const Rect& r, float radius, Color4B color) {
    // A radius above half the shorter side would make the two ends overlap: 13 on a box 20 high
    // becomes 10, which leaves the middle no height.
    radius = std::min({radius, r.size.width / 2, r.size.height / 2});
    if (radius <= 0) return fill(renderer, r, color);
    // The straight middle in one quad, each rounded end in strips a unit high.
    fill(renderer, {r.getMinX(), r.getMinY() + radius, r.size.width, r.size.height - 2 * radius}, color);
    // Radius 2.5 gives 3 strips, each 0.83 high, so they fill the end exactly. Strips and middle
    // do not overlap, which keeps a translucent colour even.
    const int strips = static_cast<int>(std::ceil(radius));
    const float h = radius / static_cast<float>(strips);
    for (int i = 0; i < strips; ++i) {
        const float dy = radius - (static_cast<float>(i) + 0.5f) * h;  // from the corner circles' centre row
        // The circle is measured at the strip's middle: with radius 4 the outermost strip has dy
        // 3.5 and is inset by about 2.06, the innermost by 0.03.
        const float inset = radius - std::sqrt(std::max(0.0f, radius * radius - dy * dy));
        const float w = r.size.width - 2 * inset;
        fill(renderer, {r.getMinX() + inset, r.getMinY() + static_cast<float>(i) * h, w, h}, color);
        fill(renderer, {r.getMinX() + inset, r.getMaxY() - static_cast<float>(i + 1) * h, w, h}, color);
    }
}

void text(Renderer& renderer, const TextRun& run, const Rect& box, Color4B color) {
    renderer.drawText(run, quadOf(box), color);
}

void lettering(Renderer& renderer, const TextRun& run, const Rect& box, Color4B fill, Color4B outline,
               float width) {
    // The outline is the text drawn around its place, in sixteen directions.
    for (int i = 0; i < 16; ++i) {
        // Steps of 22.5 degrees, a full circle in 16.
        const float a = static_cast<float>(i) * 3.14159265f / 8;
        Rect moved = box;
        moved.origin.x += width * std::cos(a);
        moved.origin.y += width * std::sin(a);
        text(renderer, run, moved, outline);
    }
    // Drawn last, so the letters cover the inner part of the outline copies.
    text(renderer, run, box, fill);
}

namespace {
constexpr Color4B kFrame{70, 193, 246, 255};
constexpr Color4B kFrameLight{142, 218, 255, 255};
constexpr Color4B kFrameLine{23, 98, 143, 255};
constexpr Color4B kPaper{255, 250, 240, 255};
constexpr Color4B kPaperEdge{245, 201, 138, 255};

Rect moved(const Rect& r, float dx, float dy) {
    return {r.origin.x + dx, r.origin.y + dy, r.size.width, r.size.height};
}
}  // namespace

// A negative `by` shrinks: 100 by 50 grown by -14 is 72 by 22, about the same centre.
Rect grown(const Rect& r, float by) {
    return {r.origin.x - by, r.origin.y - by, r.size.width + 2 * by, r.size.height + 2 * by};
}

void dim(Renderer& renderer, Size window, std::uint8_t alpha) {
    fill(renderer, {0, 0, window.width, window.height}, {0, 0, 0, alpha});
}

void dialogPanel(Renderer& renderer, const Rect& panel, float radius) {
    // Back to front: the shadow, 3 right and 6 down, then the dark line reaching 4 units outside
    // `panel`, then the frame.
    roundedFill(renderer, moved(grown(panel, 4), 3, -6), radius + 4, {28, 35, 48, 70});
    roundedFill(renderer, grown(panel, 4), radius + 4, kFrameLine);
    roundedFill(renderer, panel, radius, kFrame);
    // This highlight spans 8 to 16 units below the top edge; the paper starts at 14 and covers its
    // last 2, so it must come later.
    roundedFill(renderer, {panel.origin.x + 6, panel.getMaxY() - 16, panel.size.width - 12, 8}, 4,
                kFrameLight);
    const Rect paper = grown(panel, -14);
    roundedFill(renderer, paper, std::max(radius - 10, 4.0f), kPaperEdge);
    roundedFill(renderer, grown(paper, -2), std::max(radius - 12, 3.0f), kPaper);
}

void ribbon(Renderer& renderer, const TextRun& title, const Rect& box) {
    roundedFill(renderer, grown(box, 3), 16, kFrameLine);
    roundedFill(renderer, box, 13, kFrame);
    roundedFill(renderer, {box.origin.x + 10, box.getMaxY() - 14, box.size.width - 20, 7}, 3, kFrameLight);
    // The 4 units taken off each side leave room for the outline, which reaches 2.5 beyond the
    // letters.
    lettering(renderer, title, grown(box, -4), {255, 255, 255, 255}, kFrameLine, 2.5f);
}

void fingerMark(Renderer& renderer, Vec2 at, bool down) {
    const auto square = [&](float half, Color4B color) {
        fill(renderer, {at.x - half, at.y - half, 2 * half, 2 * half}, color);
    };
    const std::uint8_t alpha = down ? 200 : 90;
    // Largest first, as each smaller square is laid over the one before: 22, 14 and 6 units wide.
    square(11, {40, 40, 40, alpha});
    square(7, {255, 255, 255, alpha});
    square(3, {230, 60, 60, alpha});
}

}  // namespace stage::overlay
