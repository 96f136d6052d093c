/*
 * Keeps the text and size as set apart from the run that is drawn, and rebuilds the run from them.
 * The setters store their value and call relayout, which picks a face, fits the text when asked
 * and sets the content size; draw only hands the finished run to the renderer. The measuring goes
 * through the Director's font metrics, and replacing those later does not lay out existing labels
 * again.
 */
#include "stage/scene/Label.hpp"

#include "stage/platform/Renderer.hpp"
#include "stage/resources/FontLibrary.hpp"
#include "stage/resources/FontMetrics.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/TextLayout.hpp"

namespace stage {

namespace {
// Shared by all labels, so two labels never carry the same layout number.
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
    text_ = text;
    size_ = fontSize;
    run_.text = text;
    run_.fontName = fontName;
    fontPath_ = FontLibrary::shared().resolve(fontName);
    latinPath_ = FontLibrary::shared().resolveLatinFace(fontName);
    run_.fontSize = fontSize;
    run_.dimensions = dimensions;
    run_.hAlign = hAlign;
    run_.vAlign = vAlign;
    relayout();
    return true;
}

void Label::setString(const std::string& text) {
    // Compared with the text as set, since run_.text may hold other punctuation or line breaks.
    if (text == text_) return;
    text_ = text;
    relayout();
}

void Label::setFontSize(float size) {
    if (size == size_) return;
    size_ = size;
    relayout();
}

void Label::shrinkToFit(float minSize, Size box) {
    minSize_ = minSize;
    fitBox_ = box;
    relayout();
}

void Label::relayout() {
    run_.revision = ++g_revision;
    run_.text = text_;
    run_.source.clear();
    run_.fitted = false;
    run_.fontPath = fontPath_;
    FontMetrics& metrics = Director::shared().fontMetrics();
    // Digits and Latin text in a Chinese face: drawn in its Latin companion, with
    // full-width punctuation in the Latin forms that face has.
    if (!latinPath_.empty() && !TextLayout::needsCjkFace(text_)) {
        run_.fontPath = latinPath_;
        run_.text = TextLayout::latinPunctuation(text_);
    }
    // A character the face (a subset) lacks: the whole text goes to its fallback, so
    // it is measured, wrapped and drawn in one face.
    run_.fontPath = FontLibrary::shared().faceCovering(run_.fontPath, run_.text, metrics);
    const std::string shown = run_.text;
    // Fitting starts from the size as set, not the last result: a label shrunk from 40 to 20 can
    // return to 40 when its text gets shorter.
    run_.fontSize = size_;
    fits_ = true;
    // Both sides must be positive: {180, 0} counts as no box here, so the content size is
    // measured.
    const bool boxed = run_.dimensions.width > 0 && run_.dimensions.height > 0;
    if (minSize_ > 0) {
        // A pixel of slack each way: the rasteriser rounds and kerns where the
        // metrics do not.
        const Size box = boxed ? run_.dimensions : fitBox_;
        // For dimensions of 180 by 80 the text is fitted into 178 by 78, while the content size
        // stays 180 by 80.
        const FittedText f =
            TextLayout::fit(metrics, shown, run_.fontPath, size_, {box.width - 2, box.height - 2}, minSize_);
        run_.text = f.text;
        run_.fontSize = f.fontSize;
        fits_ = f.fits;
        run_.fitted = true;
    }
    // Stays empty unless the punctuation swap or the fitting changed the text.
    if (run_.text != text_) run_.source = text_;
    if (boxed) {
        setContentSize(run_.dimensions);
        return;
    }
    setContentSize(metrics.measure(run_.text, run_.fontPath, run_.fontSize));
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
