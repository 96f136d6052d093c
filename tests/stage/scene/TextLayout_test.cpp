// Line breaking and shrinking on a font where every character is one unit per
// point wide and a line is one unit per point high, so the expected breaks can be
// read off the strings.
#include "stage/scene/TextLayout.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "stage/resources/FontMetrics.hpp"

namespace {

class Monospace : public stage::FontMetrics {
  public:
    stage::Size measure(const std::string& utf8, const std::string&, float size) override {
        float widest = 0, width = 0, lines = 1;
        for (unsigned char c : utf8) {
            if (c == '\n') {
                widest = std::max(widest, width), width = 0, ++lines;
            } else if ((c & 0xC0) != 0x80) {
                width += size;  // one per character, whatever its byte length
            }
        }
        return {std::max(widest, width), lines * size};
    }
};

struct WrapCase {
    const char* text;
    float width;  // in characters at size 1
    const char* lines;
};

class Wrap : public ::testing::TestWithParam<WrapCase> {};

TEST_P(Wrap, BreaksWhereAReaderExpects) {
    Monospace metrics;
    EXPECT_EQ(stage::TextLayout::wrap(metrics, GetParam().text, "", 1, GetParam().width), GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, Wrap,
    ::testing::Values(
        WrapCase{"Not everything you see is in your way.", 14, "Not everything\nyou see is in\nyour way."},
        WrapCase{"short", 14, "short"},
        // A word longer than the line stays whole: the size must give, not the word.
        WrapCase{"Extraordinarily long", 8, "Extraordinarily\nlong"},
        // Between any two ideographs, but a comma or a full stop never starts a line.
        WrapCase{"看着挡路的，未必真挡路。", 5, "看着挡路\n的，未必真\n挡路。"},
        WrapCase{"看着挡路的，未必真挡路。", 6, "看着挡路的，\n未必真挡路。"},
        // An opening quote stays with what it opens.
        WrapCase{"点一下「车」", 4, "点一下\n「车」"},
        // Latin inside Chinese keeps its word whole; the author's breaks are kept.
        WrapCase{"试试Shift键", 5, "试试\nShift\n键"}, WrapCase{"one\ntwo three", 5, "one\ntwo\nthree"},
        // After a full-width mark a Latin word may start the line; a Latin full
        // stop inside a file name never breaks it.
        WrapCase{"缺失：bomb.png、boom.mp3。请重装", 12, "缺失：bomb.png、\nboom.mp3。请重装"},
        // No character alone on the last line: the lines even out, or the
        // one before it comes down with it.
        WrapCase{"小车也有大脾气", 6, "小车也有\n大脾气"}, WrapCase{"条条大路通路牌", 6, "条条大路\n通路牌"},
        WrapCase{"看着挡路。", 4, "看着\n挡路。"}, WrapCase{"多云转雷阵雨天", 3, "多云转\n雷阵\n雨天"}),
    [](const ::testing::TestParamInfo<WrapCase>& row) { return "case" + std::to_string(row.index); });

TEST(Fit, ShrinksUntilTheLinesFitTheBoxAndNoFurther) {
    Monospace metrics;
    // 24 characters: at 10 pt three lines of 10 wide fit 100 x 30 only from 10 pt down.
    const stage::FittedText f =
        stage::TextLayout::fit(metrics, "aaaa bbbb cccc dddd eeee", "", 24, {100, 30}, 8);
    EXPECT_TRUE(f.fits);
    EXPECT_LE(f.extent.width, 100);
    EXPECT_LE(f.extent.height, 30);
    EXPECT_GE(f.fontSize, 9) << "no smaller than it needs to be";
    const stage::FittedText big = stage::TextLayout::fit(metrics, "ok", "", 24, {100, 30}, 8);
    EXPECT_EQ(big.fontSize, 24);
    EXPECT_EQ(big.text, "ok");
}

TEST(Fit, StopsAtTheSmallestSizeAndSaysItOverflows) {
    Monospace metrics;
    const stage::FittedText f = stage::TextLayout::fit(metrics, "Unbreakableword", "", 24, {50, 30}, 12);
    EXPECT_FALSE(f.fits);
    EXPECT_EQ(f.fontSize, 12);
}

}  // namespace
