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
    [[nodiscard]] const std::string& getString() const { return run_.text; }
    void setFontSize(float size);
    [[nodiscard]] float getFontSize() const { return run_.fontSize; }
    [[nodiscard]] const std::string& getFontName() const { return run_.fontName; }
    [[nodiscard]] const TextRun& textRun() const { return run_; }

    void draw(Renderer& renderer, const AffineTransform& world, std::uint8_t opacity) override;

  private:
    void relayout();

    TextRun run_;
};

}  // namespace stage
