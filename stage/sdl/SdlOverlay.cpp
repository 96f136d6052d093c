#include "stage/sdl/SdlOverlay.hpp"

#include <initializer_list>

#include "stage/resources/FileSystem.hpp"

namespace stage::overlay {

namespace {

std::string firstExisting(std::initializer_list<const char*> names) {
    const FileSystem& fs = FileSystem::shared();
    for (const char* name : names)
        if (fs.exists(name)) return fs.fullPath(name);
    return {};
}

std::uint64_t g_revision = 0;

}  // namespace

std::string fontFor(const std::string& text) {
    bool ascii = true;
    for (unsigned char c : text) ascii = ascii && c < 0x80;
    if (!ascii) {
        return firstExisting({"fzktjt.ttf", "/usr/share/fonts/truetype/arphic/ukai.ttc",
                              "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc"});
    }
    return firstExisting({"arialroundedbold.ttf", "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf",
                          "/usr/share/fonts/truetype/comfortaa/Comfortaa-Bold.ttf",
                          "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"});
}

TextRun makeRun(const std::string& text, float size, Size box, TextHAlign h, TextVAlign v) {
    TextRun run;
    run.text = text;
    run.fontPath = fontFor(text);
    run.fontName = run.fontPath;
    run.fontSize = size;
    run.dimensions = box;
    run.hAlign = h;
    run.vAlign = v;
    run.revision = ++g_revision;
    return run;
}

Quad quadOf(const Rect& r) {
    return {{{r.getMinX(), r.getMinY()},
             {r.getMaxX(), r.getMinY()},
             {r.getMaxX(), r.getMaxY()},
             {r.getMinX(), r.getMaxY()}}};
}

void fill(Renderer& renderer, const Rect& r, Color4B color) {
    renderer.drawSolid(quadOf(r), color);
}

void text(Renderer& renderer, const TextRun& run, const Rect& box, Color4B color) {
    renderer.drawText(run, quadOf(box), color);
}

void fingerMark(Renderer& renderer, Vec2 at, bool down) {
    const auto square = [&](float half, Color4B color) {
        fill(renderer, {at.x - half, at.y - half, 2 * half, 2 * half}, color);
    };
    const std::uint8_t alpha = down ? 200 : 90;
    square(11, {40, 40, 40, alpha});
    square(7, {255, 255, 255, alpha});
    square(3, {230, 60, 60, alpha});
}

}  // namespace stage::overlay
