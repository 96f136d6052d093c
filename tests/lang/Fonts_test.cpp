// The two font files of the resources, read through the framework's own font
// reader: they are the packaged fonts under the game's names, and the Chinese one
// has a glyph for every character of the Chinese table.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/core/Log.hpp"
#include "stage/core/PlistValue.hpp"
#include "stage/resources/FileSystem.hpp"
#include "stage/resources/TrueTypeMetrics.hpp"

namespace {

const std::string kKaiSource = "/usr/share/fonts/truetype/lxgw-wenkai/LXGWWenKai-Regular.ttf";
const std::string kQuicksandSource = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

class CapturingSink : public stage::LogSink {
  public:
    void write(const std::string& line) override { lines.push_back(line); }
    std::vector<std::string> lines;
};

// Splits UTF-8 text into its characters (each as its own UTF-8 string).
std::vector<std::string> characters(const std::string& text) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < text.size();) {
        const unsigned char c = text[i];
        const std::size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        out.push_back(text.substr(i, n));
        i += n;
    }
    return out;
}

std::vector<std::string> allTexts(const char* table) {
    std::vector<std::string> out;
    const stage::PlistValue texts = stage::readPlistFile(table);
    for (const auto& section : texts.asDict())
        for (const auto& entry : section.second.asDict()) out.push_back(entry.second.asString());
    return out;
}

class ResourceFonts : public ::testing::Test {
  protected:
    void SetUp() override {
        stage::FileSystem::shared().setResourceRoot(KNOTWORK_RESOURCES);
        old_ = stage::setLogSink(&sink_);
    }
    void TearDown() override { stage::setLogSink(old_); }

    CapturingSink sink_;
    stage::LogSink* old_ = nullptr;
    stage::TrueTypeMetrics metrics_;
};

}  // namespace

TEST_F(ResourceFonts, AreThePackagedFacesUnderTheGamesNames) {
    struct Case {
        const char* resource;
        const std::string& source;
        const char* text;
    };
    const Case cases[] = {
        {"fzktjt.ttf", kKaiSource, "恭喜过关，好像很厉害的样子!"},
        {"arialroundedbold.ttf", kQuicksandSource, "life: 3 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.resource);
        ASSERT_TRUE(stage::FileSystem::shared().exists(c.resource));
        const stage::Size got = metrics_.measure(c.text, c.resource, 24);
        EXPECT_EQ(got, metrics_.measure(c.text, c.source, 24));
        EXPECT_GT(got.width, 0);
        EXPECT_NE(got, stage::TrueTypeMetrics::measureFallback(c.text, 24))
            << "read from the file, not modelled";
    }
    EXPECT_TRUE(sink_.lines.empty()) << sink_.lines.front();
}

// The Chinese face has full-width (one em) glyphs for Chinese characters and
// punctuation, and a half-em box for characters it lacks.
TEST_F(ResourceFonts, ChineseFontHasEveryCharacterOfTheChineseTable) {
    const std::vector<std::string> texts = allTexts("zh_Language.plist");
    ASSERT_FALSE(texts.empty());
    for (const std::string& text : texts) {
        for (const std::string& ch : characters(text)) {
            if (static_cast<unsigned char>(ch[0]) < 0xE3) continue;  // ASCII and Latin: not Chinese
            EXPECT_FLOAT_EQ(metrics_.measure(ch, "fzktjt.ttf", 24).width, 24)
                << "\"" << ch << "\" in \"" << text << "\" has no glyph";
        }
    }
    EXPECT_TRUE(sink_.lines.empty());
}

TEST_F(ResourceFonts, LicencesTravelWithTheFonts) {
    for (const char* licence : {"fzktjt.LICENSE.txt", "arialroundedbold.LICENSE.txt"}) {
        const auto text = stage::FileSystem::shared().readFile(licence);
        ASSERT_TRUE(text.has_value()) << licence;
        EXPECT_GT(text->size(), 1000u) << licence;
    }
}
