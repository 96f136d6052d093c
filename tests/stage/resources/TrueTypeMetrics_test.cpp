#include <gtest/gtest.h>

#include <unistd.h>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "CapturingSink.hpp"
#include "TempFolder.hpp"
#include "stage/core/Log.hpp"
#include "stage/resources/TrueTypeMetrics.hpp"

using namespace stage;

namespace {

const std::string kKai = "/usr/share/fonts/truetype/arphic/ukai.ttc";
const std::string kQuicksand = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

class Fonts : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(::access(kKai.c_str(), R_OK), 0) << kKai << " is missing: run tools/setup.sh";
        ASSERT_EQ(::access(kQuicksand.c_str(), R_OK), 0) << kQuicksand << " is missing: run tools/setup.sh";
        ASSERT_FALSE(dir_.empty()) << "no temporary folder";
        old_ = setLogSink(&sink_);
    }
    void TearDown() override { setLogSink(old_); }

    TempFolder folder_{"stage-fonts"};
    const std::string dir_ = folder_.path();
    CapturingSink sink_;
    LogSink* old_ = nullptr;
    TrueTypeMetrics metrics_;
};

}  // namespace

// The tiny fonts (tests/data/fonts/make_tiny_fonts.py) have known advances: at 40 px
// one unit is 0.04 px; .notdef 600, glyphs 1..3 250/500/750, glyphs 4..7 750.
TEST_F(Fonts, TinyFontsMeasureExactlyFromTheirTables) {
    const std::string tiny4 = KNOTWORK_TEST_DATA "/fonts/tiny4.ttf";
    const std::string tinyTtc = KNOTWORK_TEST_DATA "/fonts/tiny.ttc";
    struct Case {
        const char* text;
        float width4;    // format 4 map only
        float widthTtc;  // face 0: format 12 map preferred
    };
    const std::vector<Case> cases = {
        {"ABC", 60, 60},               // by delta
        {"a", 30, 30},                 // through the glyph id array, past the last full metric
        {"b", 24, 24},                 // listed as missing: .notdef
        {"z", 24, 24},                 // not in any segment
        {"\xE4\xB8\x80", 30, 30},      // U+4E00
        {"\xF0\x9F\x98\x80", 24, 30},  // U+1F600: only the format 12 map has it
        {"AB\nC", 30, 30},             // widest line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_FLOAT_EQ(metrics_.measure(c.text, tiny4, 40).width, c.width4);
        EXPECT_FLOAT_EQ(metrics_.measure(c.text, tinyTtc, 40).width, c.widthTtc);
    }
    // (800 + 200) units per line, plus the 100-unit gap between lines.
    EXPECT_FLOAT_EQ(metrics_.measure("A", tiny4, 40).height, 40);
    EXPECT_FLOAT_EQ(metrics_.measure("A\nB\nC", tinyTtc, 40).height, 3 * 40 + 2 * 4);
    EXPECT_TRUE(sink_.lines.empty());
}

TEST_F(Fonts, ChineseInKaiIsAboutOneEmPerCharacter) {
    const Size title = metrics_.measure("恭喜过关", kKai, 40);
    EXPECT_NEAR(title.width, 4 * 40, 4 * 40 * 0.1);
    EXPECT_GT(title.height, 40 * 0.9);
    EXPECT_LT(title.height, 40 * 1.5);
    const Size twice = metrics_.measure("恭喜过关恭喜过关", kKai, 40);
    EXPECT_FLOAT_EQ(twice.width, 2 * title.width);
    EXPECT_FLOAT_EQ(twice.height, title.height);
    EXPECT_TRUE(sink_.lines.empty());
}

TEST_F(Fonts, LatinInQuicksandIsMeasuredFromItsOwnAdvances) {
    const Size score = metrics_.measure("Score 12345", kQuicksand, 40);
    EXPECT_GT(score.width, 0);
    EXPECT_NE(score.width, TrueTypeMetrics::measureFallback("Score 12345", 40).width)
        << "the font, not the model";
    EXPECT_FLOAT_EQ(metrics_.measure("Score 12345Score 12345", kQuicksand, 40).width, 2 * score.width);
    EXPECT_LT(metrics_.measure("iiii", kQuicksand, 40).width, metrics_.measure("WWWW", kQuicksand, 40).width);
    EXPECT_FLOAT_EQ(metrics_.measure("Score 12345", kQuicksand, 80).width, 2 * score.width);

    TrueTypeMetrics other;
    EXPECT_EQ(other.measure("Score 12345", kQuicksand, 40), score) << "deterministic across instances";
    EXPECT_TRUE(sink_.lines.empty());
}

TEST_F(Fonts, LinesTakeTheWidestWidthAndStackTheirHeights) {
    for (const std::string& font : {kKai, kQuicksand}) {
        SCOPED_TRACE(font);
        const Size one = metrics_.measure("Score 12345", font, 40);
        const Size two = metrics_.measure("Score\nScore 12345", font, 40);
        const Size three = metrics_.measure("1\nScore 12345\n22", font, 40);
        EXPECT_FLOAT_EQ(two.width, one.width);
        EXPECT_FLOAT_EQ(three.width, one.width);
        EXPECT_GE(two.height, 2 * one.height);
        EXPECT_NEAR(three.height - two.height, two.height - one.height, 1e-3);
        const Size empty = metrics_.measure("", font, 40);
        EXPECT_EQ(empty.width, 0);
        EXPECT_FLOAT_EQ(empty.height, one.height);
    }
}

TEST_F(Fonts, CharactersTheFontLacksCountAsItsNotdefGlyph) {
    // Quicksand has no Chinese and no emoji: both take the .notdef advance.
    const float chinese = metrics_.measure("恭", kQuicksand, 40).width;
    EXPECT_GT(chinese, 0);
    EXPECT_FLOAT_EQ(metrics_.measure("\xF0\x9F\x98\x80", kQuicksand, 40).width, chinese);
    // Malformed UTF-8 reads one replacement character per bad byte.
    EXPECT_FLOAT_EQ(metrics_.measure("\xE6\x81", kQuicksand, 40).width,
                    2 * metrics_.measure("\xEF\xBF\xBD", kQuicksand, 40).width);
}

// What the font library asks before sending a text to a fuller face: the characters
// the character map has no glyph for, each once, in order.
TEST_F(Fonts, MissingCharactersAreTheOnesTheCharacterMapLacks) {
    const std::string tiny4 = KNOTWORK_TEST_DATA "/fonts/tiny4.ttf";
    const std::string tinyTtc = KNOTWORK_TEST_DATA "/fonts/tiny.ttc";
    struct Case {
        const char* text;
        std::u32string missing4;    // format 4 map only
        std::u32string missingTtc;  // face 0: format 12 map
    };
    const std::vector<Case> cases = {
        {"", U"", U""},
        {"ABCa\xE4\xB8\x80", U"", U""},             // by delta, glyph id array, U+4E00
        {"Ab", U"b", U"b"},                         // listed in the map, but as glyph 0
        {"zAz\nyz", U"zy", U"zy"},                  // once each, in order; the line break is no glyph
        {"A\xF0\x9F\x98\x80", U"\U0001F600", U""},  // only the format 12 map reaches past U+FFFF
        {"\t\r\x7F", U"", U""},                     // control characters are layout
        {"\xE6\x81", U"\uFFFD", U"\uFFFD"},         // a broken sequence reads as U+FFFD
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(metrics_.missingCharacters(c.text, tiny4), c.missing4);
        EXPECT_EQ(metrics_.missingCharacters(c.text, tinyTtc), c.missingTtc);
    }
    EXPECT_EQ(metrics_.missingCharacters("恭喜过关 12", kKai), U"");
    EXPECT_EQ(metrics_.missingCharacters("Score 恭喜", kQuicksand), U"恭喜");
    // A font that cannot be read cannot tell (and is logged once, as for measuring).
    EXPECT_EQ(metrics_.missingCharacters("z", dir_ + "/missing.ttf"), U"");
    EXPECT_EQ(sink_.lines.size(), 1u);
}

TEST_F(Fonts, FontIsReadOncePerPath) {
    const std::string copy = dir_ + "/copy.ttf";
    TempFolder::write(copy, TempFolder::read(kQuicksand));
    const Size first = metrics_.measure("Score", copy, 40);
    ASSERT_EQ(::unlink(copy.c_str()), 0);
    EXPECT_EQ(metrics_.measure("Score", copy, 40), first);
    EXPECT_TRUE(sink_.lines.empty());
}

TEST_F(Fonts, UnreadableFontUsesTheFallbackModelWithOneLogLinePerPath) {
    const std::string missing = dir_ + "/missing.ttf";
    const std::string garbage = dir_ + "/garbage.ttf";
    TempFolder::write(garbage, "definitely not a font");
    for (int i = 0; i < 3; ++i) {
        const Size mixed = metrics_.measure("Score 恭喜", missing, 40);
        EXPECT_FLOAT_EQ(mixed.width, 0.55f * 40 * 6 + 2 * 40);
        EXPECT_FLOAT_EQ(mixed.height, 1.2f * 40);
        const Size lines = metrics_.measure("a\nbb", garbage, 10);
        EXPECT_FLOAT_EQ(lines.width, 0.55f * 10 * 2);
        EXPECT_FLOAT_EQ(lines.height, 1.2f * 10 * 2);
    }
    ASSERT_EQ(sink_.lines.size(), 2u);
    EXPECT_NE(sink_.lines[0].find(missing), std::string::npos) << sink_.lines[0];
    EXPECT_NE(sink_.lines[1].find(garbage), std::string::npos) << sink_.lines[1];
}

TEST_F(Fonts, MalformedFontDataGivesTheFallbackOrTheTrueSizeNeverGarbage) {
    const std::string font = TempFolder::read(kQuicksand);
    const std::string text = "Score 12345\n恭喜";
    const Size truth = TrueTypeMetrics::measureFontData(font, text, 40);
    const Size fallback = TrueTypeMetrics::measureFallback(text, 40);
    ASSERT_NE(truth, fallback);

    std::mt19937 random(7);
    std::string noise(4096, '\0');
    for (char& c : noise) c = static_cast<char>(random());
    std::string farTables = font;  // every table record points past the end
    const std::size_t tableCount =
        (static_cast<unsigned char>(font[4]) << 8) | static_cast<unsigned char>(font[5]);
    for (std::size_t rec = 12; rec < 12 + 16 * tableCount; rec += 16)
        farTables.replace(rec + 8, 4, "\x7f\xff\xff\xf0");
    const std::string badFace = std::string("ttcf\0\x01\0\0\0\0\0\x01\xff\xff\xff\xf0", 16);
    for (const std::string& bytes :
         {std::string(), noise, font.substr(0, 12), font.substr(0, 200), farTables, badFace})
        EXPECT_EQ(TrueTypeMetrics::measureFontData(bytes, text, 40), fallback);

    // A cut anywhere leaves either every table this reader needs, or a fallback.
    for (std::size_t length = 0; length < font.size(); length += 97) {
        const Size s = TrueTypeMetrics::measureFontData(font.substr(0, length), text, 40);
        EXPECT_TRUE(s == truth || s == fallback) << "cut at " << length;
    }
    // Scribbled-over bytes may give other sizes, but finite ones and no crash.
    for (int round = 0; round < 300; ++round) {
        std::string broken = font;
        for (int k = 0; k < 8; ++k) broken[random() % 2048] = static_cast<char>(random());
        const Size s = TrueTypeMetrics::measureFontData(broken, text, 40);
        EXPECT_TRUE(std::isfinite(s.width) && std::isfinite(s.height) && s.width >= 0 && s.height > 0);
    }
}
