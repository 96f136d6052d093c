#include "stage/scene/Label.hpp"

#include "stage/platform/Renderer.hpp"
#include "stage/resources/FontLibrary.hpp"
#include "stage/resources/FontMetrics.hpp"
#include "stage/scene/Director.hpp"

namespace stage {

namespace {
std::uint64_t g_revision = 0;
}

Label::Label() {
    setAnchorPoint({0.5f, 0.5f});
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize) {
    return makeAutoreleased<Label>(text, fontName, fontSize, Size{}, TextHAlign::Center, TextVAlign::Center);
}

Label* Label::create(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                     TextHAlign hAlign, TextVAlign vAlign) {
    return makeAutoreleased<Label>(text, fontName, fontSize, dimensions, hAlign, vAlign);
}

bool Label::init(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
                 TextHAlign hAlign, TextVAlign vAlign) {
    run_.text = text;
    run_.fontName = fontName;
    run_.fontPath = FontLibrary::shared().resolve(fontName);
    run_.fontSize = fontSize;
    run_.dimensions = dimensions;
    run_.hAlign = hAlign;
    run_.vAlign = vAlign;
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == run_.text) return;
    run_.text = text;
    relayout();
}

void Label::setFontSize(float size) {
    if (size == run_.fontSize) return;
    run_.fontSize = size;
    relayout();
}

void Label::relayout() {
    run_.revision = ++g_revision;
    if (run_.dimensions.width > 0 && run_.dimensions.height > 0) {
        setContentSize(run_.dimensions);
        return;
    }
    setContentSize(Director::shared().fontMetrics().measure(run_.text, run_.fontPath, run_.fontSize));
}

void Label::draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) {
    if (run_.text.empty()) return;
    const Size s = getContentSize();
    const Color3B c = getColor();
    const Quad box{{world.apply({0, 0}), world.apply({s.width, 0}), world.apply({s.width, s.height}),
                    world.apply({0, s.height})}};
    renderer.drawText(run_, box, {c.r, c.g, c.b, opacity});
}

}  // namespace stage
