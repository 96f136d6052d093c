// Label: a line (or box) of text in a TrueType font.
//
// Without dimensions its content size is the text's extent in the font (measured
// from the font file, the same headless and on screen); with dimensions, the text
// is laid out inside that box (wrapped to its width) and the content size is the
// box. The anchor is the centre. Renderers rasterise the text again only when the
// text, font, size, dimensions or alignment change.
//
//     auto title = Label::create("恭喜过关", "fzktjt.ttf", 40);
//     auto card = Label::create(text, "arialroundedbold.ttf", 24, {180, 80},
//                               TextHAlign::Center, TextVAlign::Center);
//     coins->setString(std::to_string(n));
//     card->shrinkToFit(14);   // wrapped and, down to 14 pt, shrunk into its box
#pragma once

#include <string>

#include "stage/scene/Node.hpp"
#include "stage/scene/TextRun.hpp"

namespace stage {

class Label : public Node {
  public:
    static Label* create(const std::string& text, const std::string& fontName, float fontSize);
    static Label* create(const std::string& text, const std::string& fontName, float fontSize,
                         Size dimensions, TextHAlign hAlign, TextVAlign vAlign);

    Label();
    bool init(const std::string& text, const std::string& fontName, float fontSize, Size dimensions,
              TextHAlign hAlign, TextVAlign vAlign);

    void setString(const std::string& text);
    // The text as set, without the line breaks fitting puts in.
    [[nodiscard]] const std::string& getString() const { return text_; }
    void setFontSize(float size);
    // The size the text is drawn at (smaller than the size set when it was shrunk).
    [[nodiscard]] float getFontSize() const { return run_.fontSize; }
    // From now on the text is broken into lines that fit the label's dimensions
    // (or, without dimensions, into `box`), and drawn smaller, down to `minSize`,
    // when the lines at the size set would still overflow.
    void shrinkToFit(float minSize, Size box = {});
    // False when even `minSize` overflows the box; true for a label not fitted.
    [[nodiscard]] bool fits() const { return fits_; }
    [[nodiscard]] const std::string& getFontName() const { return run_.fontName; }
    [[nodiscard]] const TextRun& textRun() const { return run_; }

    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) override;

  private:
    void relayout();

    std::string text_;
    std::string fontPath_;   // the face asked for
    std::string latinPath_;  // its Latin companion, "" for none
    float size_ = 12;
    float minSize_ = 0;  // 0: no fitting
    Size fitBox_;
    bool fits_ = true;
    TextRun run_;
};

}  // namespace stage
