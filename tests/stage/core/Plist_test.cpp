/*
 * Tests the plist parser and the two readers that load a plist from disk. The file tests write a
 * text into a temporary folder, read it back and look at the captured log: a bad or missing file
 * has to give an empty dictionary, not null, and exactly one line that names the file. The parser
 * tests work on texts in memory and get their message through the error argument. Positions matter
 * as well, since most malformed cases state the line the message must name.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "CapturingSink.hpp"
#include "TempFolder.hpp"
#include "stage/core/AutoreleasePool.hpp"
#include "stage/core/Dictionary.hpp"
#include "stage/core/Log.hpp"
#include "stage/core/PlistValue.hpp"
#include "stage/resources/PlistFile.hpp"

using namespace stage;

namespace {

class PlistFiles : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_FALSE(dir_.empty()) << "no temporary folder";
        old_ = setLogSink(&sink_);
    }
    void TearDown() override {
        // The sink is a member of the fixture, so the framework must stop using it before the
        // fixture goes.
        setLogSink(old_);
        AutoreleasePool::current().drain();
    }
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = dir_ + "/" + name;
        TempFolder::write(path, text);
        return path;
    }

    // Members are built in the order they are declared, so the folder has to stand before dir_,
    // which copies its path.
    TempFolder folder_{"stage-plist"};
    const std::string dir_ = folder_.path();
    CapturingSink sink_;
    LogSink* old_ = nullptr;
};

// Well formed as it stands. The tests cut it in the middle and just before its end tag to get
// truncated files.
const char* const kGood =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<plist version=\"1.0\">\n"
    "<dict>\n"
    "  <key>Guide</key>\n"
    "  <dict><key>guideWord1</key><string>Drag the stone</string></dict>\n"
    "</dict>\n"
    "</plist>\n";

struct BadCase {
    const char* what;
    // A std::string and not a plain pointer, because one case has a zero byte in the middle.
    std::string text;
    int line;  // where the fault is reported, 0 when any line will do
};

}  // namespace

TEST_F(PlistFiles, MalformedFileGivesEmptyDictionaryAndOneLineWithFileAndPosition) {
    const std::string good = kGood;
    std::string deep = "<plist>";
    for (int i = 0; i < 200; ++i) deep += "<array>";
    for (int i = 0; i < 200; ++i) deep += "</array>";
    deep += "</plist>";
    const std::vector<BadCase> cases = {
        {"empty file", "", 0},
        {"no plist element", "<dict><key>a</key><string>x</string></dict>", 1},
        {"truncated in the middle", good.substr(0, good.size() / 2), 0},
        {"truncated before the end tag", good.substr(0, good.rfind("</plist>")), 0},
        {"mismatched end tag", "<plist>\n<dict>\n<key>a</key>\n<string>x</dict>\n</plist>", 4},
        {"value without a key", "<plist>\n<dict>\n<string>x</string>\n</dict>\n</plist>", 3},
        {"key without a value", "<plist>\n<dict>\n<key>a</key>\n</dict>\n</plist>", 3},
        {"bad integer", "<plist>\n<dict>\n<key>n</key>\n<integer>many</integer>\n</dict>\n</plist>", 4},
        {"unsupported element", "<plist><dict>\n<key>d</key>\n<date>2020-01-01</date></dict></plist>", 3},
        {"binary bytes", std::string("bplist00\0\x01\x02\xff", 12), 1},
        {"nesting too deep", deep, 1},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string path = write("bad.plist", c.text);
        // Each case overwrites the same file and starts with an empty log, so the one line
        // expected below is its own.
        sink_.lines.clear();
        Dictionary* dict = readDictionaryFile(path);
        ASSERT_NE(dict, nullptr);
        EXPECT_EQ(dict->count(), 0u);
        ASSERT_EQ(sink_.lines.size(), 1u);
        const std::string& line = sink_.lines[0];
        EXPECT_NE(line.find("\"" + path + "\""), std::string::npos) << line;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(line, m, std::regex("line ([0-9]+), column [0-9]+"))) << line;
        if (c.line) {
            EXPECT_EQ(std::stoi(m[1]), c.line) << line;
        }
    }
}

TEST_F(PlistFiles, MissingFileGivesEmptyDictionaryAndOneLine) {
    Dictionary* dict = readDictionaryFile(dir_ + "/zh_Language.plist");
    EXPECT_EQ(dict->count(), 0u);
    ASSERT_EQ(sink_.lines.size(), 1u);
    EXPECT_NE(sink_.lines[0].find("zh_Language.plist"), std::string::npos);
}

TEST_F(PlistFiles, TopLevelArrayIsNotADictionary) {
    const std::string path = write("list.plist", "<plist><array><string>a</string></array></plist>");
    // The general reader takes any top-level value without a word; only the dictionary reader
    // objects to an array and logs a line.
    EXPECT_EQ(readPlistFile(path).asArray().size(), 1u);
    EXPECT_TRUE(sink_.lines.empty());
    EXPECT_EQ(readDictionaryFile(path)->count(), 0u);
    ASSERT_EQ(sink_.lines.size(), 1u);
    EXPECT_NE(sink_.lines[0].find(path), std::string::npos);
}

TEST(Plist, ParsesEveryValueKindInDocumentOrder) {
    std::string error;
    const auto value = parsePlist(
        "<plist><dict>"
        "<key>s</key><string>a &lt; b</string>"
        "<key>cdata</key><string><![CDATA[<raw>]]></string>"
        "<key>blank</key><string>  </string>"
        "<key>empty</key><string/>"
        "<key>i</key><integer>-12</integer>"
        "<key>r</key><real>2.5</real>"
        "<key>t</key><true/>"
        "<key>a</key><array><integer>1</integer><dict/></array>"
        "<key>nested</key><dict><key>x</key><false/></dict>"
        "</dict></plist>",
        &error);
    ASSERT_TRUE(value) << error;
    std::vector<std::string> keys;
    // Walks the pairs as they are stored, which shows that the order is that of the document.
    for (const auto& [k, v] : value->asDict()) keys.push_back(k);
    EXPECT_EQ(keys, (std::vector<std::string>{"s", "cdata", "blank", "empty", "i", "r", "t", "a", "nested"}));
    EXPECT_EQ(value->find("s")->asString(), "a < b");
    EXPECT_EQ(value->find("cdata")->asString(), "<raw>");
    EXPECT_EQ(value->find("blank")->asString(), "  ");
    EXPECT_EQ(value->find("empty")->asString(), "");
    EXPECT_EQ(value->find("i")->asInt(), -12);
    EXPECT_DOUBLE_EQ(value->find("r")->asNumber(), 2.5);
    EXPECT_TRUE(value->find("t")->asBool());
    ASSERT_EQ(value->find("a")->asArray().size(), 2u);
    EXPECT_TRUE(value->find("a")->asArray()[1].isDict());
    // True is passed in so that a false answer has to come from the parsed value and not from the
    // argument.
    EXPECT_FALSE(value->find("nested")->find("x")->asBool(true));
}

TEST(Plist, NestingUpToTheLimitIsAccepted) {
    // Depth counts the arrays and not the plist element around them: depth 2 gives two opening and
    // two closing array tags.
    auto nested = [](int depth) {
        std::string text = "<plist>";
        for (int i = 0; i < depth; ++i) text += "<array>";
        for (int i = 0; i < depth; ++i) text += "</array>";
        return text + "</plist>";
    };
    std::string error;
    // The limit itself is still accepted, and one level more is the first to fail.
    EXPECT_TRUE(parsePlist(nested(kMaxPlistDepth), &error)) << error;
    EXPECT_FALSE(parsePlist(nested(kMaxPlistDepth + 1), &error));
    EXPECT_NE(error.find("nesting too deep"), std::string::npos) << error;
}
