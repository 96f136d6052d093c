// The two font files of the resources, read through the framework's own font
// reader: they are the packaged fonts under the game's names, and the Chinese one
// (a subset of its face) has a glyph for every character of the Chinese table.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "stage/core/Log.hpp"
#include "stage/core/PlistValue.hpp"
#include "stage/core/Utf8.hpp"
#include "stage/resources/FileSystem.hpp"
#include "stage/resources/PlistFile.hpp"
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
        const std::size_t start = i;
        stage::utf8::next(text, &i);
        out.push_back(text.substr(start, i - start));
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

// The contents of the string literals of C++ source `code`; comments and character
// literals are skipped. Escapes stay as written (they are ASCII).
std::vector<std::string> stringLiterals(const std::string& code) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < code.size();) {
        if (code.compare(i, 2, "//") == 0) {
            i = code.find('\n', i);
        } else if (code.compare(i, 2, "/*") == 0) {
            i = code.find("*/", i + 2);
            if (i != std::string::npos) i += 2;
        } else if (code[i] == '"' || code[i] == '\'') {
            const char quote = code[i];
            std::size_t j = i + 1;
            while (j < code.size() && code[j] != quote && code[j] != '\n') j += code[j] == '\\' ? 2 : 1;
            if (quote == '"') out.push_back(code.substr(i + 1, j - i - 1));
            i = j + 1;
        } else {
            ++i;
        }
    }
    return out;
}

// Each non-ASCII string literal of the C++ sources under `folder`, with the file it is in.
std::multimap<std::string, std::string> nonAsciiLiterals(const std::string& folder) {
    std::multimap<std::string, std::string> out;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string ext = entry.path().extension().string();
        if (ext != ".cpp" && ext != ".hpp") continue;
        std::ifstream in(entry.path(), std::ios::binary);
        std::ostringstream code;
        code << in.rdbuf();
        for (const std::string& literal : stringLiterals(code.str())) {
            for (const char c : literal) {
                if (static_cast<unsigned char>(c) >= 0x80) {
                    out.emplace(literal, entry.path().string());
                    break;
                }
            }
        }
    }
    return out;
}

std::string utf8(char32_t c) {
    std::string out;
    stage::utf8::append(out, c);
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
// punctuation. Its missing-glyph box is one em wide as well, so a lacking character
// shows in the character-map check below, not here.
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

// The subset keeps every character the game can show from its own texts: both
// tables (a Chinese screen may show a Latin entry), the Chinese literals of the code
// (message boxes, the save warning, the desktop's key help and share texts) and the
// digits and punctuation any text may add. Read from the face's character map, so a
// character drawn as the missing-glyph box fails here.
TEST_F(ResourceFonts, ChineseSubsetHasEveryCharacterTheGameShows) {
    std::multimap<std::string, std::string> texts;  // text -> where it comes from
    for (const char* table : {"zh_Language.plist", "english_Language.plist"})
        for (const std::string& text : allTexts(table)) texts.emplace(text, table);
    for (const char* folder : {"Classes", "desktop", "stage"}) {
        const auto literals = nonAsciiLiterals(std::string(KNOTWORK_SOURCE_DIR) + "/" + folder);
        EXPECT_FALSE(std::string(folder) == "Classes" && literals.empty()) << "no Chinese literal found";
        texts.insert(literals.begin(), literals.end());
    }
    texts.emplace("0123456789 +-×:/%!?.,()（），。！？：、…“”·—《》【】￥", "digits and punctuation");
    for (const auto& [text, from] : texts) {
        std::string missing;
        for (const char32_t c : metrics_.missingCharacters(text, "fzktjt.ttf")) missing += utf8(c);
        EXPECT_EQ(missing, "") << "\"" << text << "\" from " << from;
    }
    EXPECT_TRUE(sink_.lines.empty());
}

// The subset is a modified font: its licence lets it travel with the game, but not
// under the original's reserved names ("LXGW", "霞鹜"). Its copyright and licence
// notices stay in it.
TEST_F(ResourceFonts, ChineseSubsetGoesByANameOfItsOwn) {
    const auto font = stage::FileSystem::shared().readFile("fzktjt.ttf");
    ASSERT_TRUE(font.has_value());
    const auto wide = [](const std::string& ascii) {
        std::string out;
        for (const char c : ascii) out += std::string(1, '\0') + c;
        return out;
    };
    const std::string banned[] = {
        "LXGW WenKai",      wide("LXGW WenKai"), "LXGWWenKai-", wide("LXGWWenKai-"),
        "\x97\x1E\x9E\x5C",  // 霞鹜 in UTF-16
        "\xCF\xBC\xF0\xCD",  // and in GB 2312, as the Mac Chinese names have it
    };
    for (const std::string& name : banned) EXPECT_EQ(font->find(name), std::string::npos) << name;
    EXPECT_NE(font->find(wide("Knotwork Kai")), std::string::npos);
    EXPECT_NE(font->find(wide("SIL Open Font License")), std::string::npos);
    EXPECT_NE(font->find(wide("Copyright 2021")), std::string::npos);
}

TEST_F(ResourceFonts, LicencesTravelWithTheFonts) {
    for (const char* licence : {"fzktjt.LICENSE.txt", "arialroundedbold.LICENSE.txt"}) {
        const auto text = stage::FileSystem::shared().readFile(licence);
        ASSERT_TRUE(text.has_value()) << licence;
        EXPECT_GT(text->size(), 1000u) << licence;
    }
}
