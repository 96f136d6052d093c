// Both language tables, as the game reads them from the built resources: every
// section and entry the game looks up is there, holds a real text, and the two
// tables stay in step.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "stage/core/PlistValue.hpp"
#include "stage/resources/FileSystem.hpp"
#include "stage/resources/PlistFile.hpp"

namespace {

const char* const kTables[] = {"zh_Language.plist", "english_Language.plist"};

struct Key {
    std::string section;
    std::string entry;
};

// assets/lang/required_keys.txt: one "section entry" pair a line, '#' comments.
std::vector<Key> requiredKeys() {
    std::vector<Key> keys;
    std::ifstream in(KNOTWORK_LANG_KEYS);
    std::string line;
    while (std::getline(in, line)) {
        std::istringstream fields(line);
        Key k;
        if (!(fields >> k.section) || k.section[0] == '#') continue;
        fields >> k.entry;
        keys.push_back(k);
    }
    return keys;
}

bool isBlank(const std::string& s) {
    return s.find_first_not_of(" \t\r\n") == std::string::npos;
}

class LanguageTable : public ::testing::TestWithParam<const char*> {
  protected:
    void SetUp() override {
        stage::FileSystem::shared().setResourceRoot(KNOTWORK_RESOURCES);
        table_ = stage::readPlistFile(GetParam());
        ASSERT_TRUE(table_.isDict() && !table_.asDict().empty())
            << GetParam() << " is missing from " << KNOTWORK_RESOURCES << " or unreadable";
    }
    stage::PlistValue table_;
};

}  // namespace

TEST(RequiredKeys, ListNamesSectionsAndEntries) {
    const std::vector<Key> keys = requiredKeys();
    ASSERT_FALSE(keys.empty()) << "cannot read " << KNOTWORK_LANG_KEYS;
    for (const Key& k : keys) EXPECT_FALSE(k.entry.empty()) << "section " << k.section << " names no entry";
}

TEST_P(LanguageTable, HasEveryTextTheGameLooksUp) {
    for (const Key& k : requiredKeys()) {
        SCOPED_TRACE(k.section + " / " + k.entry);
        const stage::PlistValue* section = table_.find(k.section);
        ASSERT_NE(section, nullptr) << "no section";
        ASSERT_TRUE(section->isDict()) << "the section is not a dictionary";
        const stage::PlistValue* text = section->find(k.entry);
        ASSERT_NE(text, nullptr) << "no entry";
        ASSERT_TRUE(text->isString()) << "the entry is not a string";
        EXPECT_FALSE(isBlank(text->asString())) << "the text is empty";
    }
}

// A key that appears twice would be silently shadowed by its first copy, and a
// non-string value would show nothing.
TEST_P(LanguageTable, HoldsEachSectionAndEntryOnceAndOnlyStrings) {
    std::set<std::string> sections;
    for (const auto& [name, section] : table_.asDict()) {
        EXPECT_TRUE(sections.insert(name).second) << "section " << name << " appears twice";
        ASSERT_TRUE(section.isDict()) << "section " << name << " is not a dictionary";
        std::set<std::string> entries;
        for (const auto& [entry, text] : section.asDict()) {
            EXPECT_TRUE(entries.insert(entry).second) << name << " / " << entry << " appears twice";
            EXPECT_TRUE(text.isString()) << name << " / " << entry << " is not a string";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothLanguages, LanguageTable, ::testing::ValuesIn(kTables));

TEST(LanguageTables, HaveTheSameSectionsAndEntries) {
    stage::FileSystem::shared().setResourceRoot(KNOTWORK_RESOURCES);
    std::set<std::pair<std::string, std::string>> keys[2];
    for (int t = 0; t < 2; ++t) {
        const stage::PlistValue table = stage::readPlistFile(kTables[t]);
        for (const auto& [name, section] : table.asDict())
            for (const auto& entry : section.asDict()) keys[t].insert({name, entry.first});
    }
    ASSERT_FALSE(keys[0].empty());
    for (int t = 0; t < 2; ++t)
        for (const auto& k : keys[t])
            EXPECT_TRUE(keys[1 - t].count(k)) << k.first << " / " << k.second << " is only in " << kTables[t];
}

// The English font has no Chinese glyphs and the Chinese table must not fall back
// to untranslated English: each text is in its own script.
TEST(LanguageTables, EachTextIsInItsOwnScript) {
    stage::FileSystem::shared().setResourceRoot(KNOTWORK_RESOURCES);
    const stage::PlistValue english = stage::readPlistFile("english_Language.plist");
    const stage::PlistValue zh = stage::readPlistFile("zh_Language.plist");
    for (const auto& [name, section] : english.asDict())
        for (const auto& [entry, text] : section.asDict())
            for (unsigned char c : text.asString())
                EXPECT_TRUE(c >= 0x20 && c < 0x7F) << name << " / " << entry << ": \"" << text.asString()
                                                   << "\" has a character outside printable ASCII";
    for (const auto& [name, section] : zh.asDict())
        for (const auto& [entry, text] : section.asDict()) {
            // Lead bytes 0xE3..0xE9 start the CJK blocks (ideographs, kana, full-width punctuation).
            bool chinese = false;
            for (unsigned char c : text.asString()) chinese = chinese || (c >= 0xE3 && c <= 0xE9);
            EXPECT_TRUE(chinese) << name << " / " << entry << ": \"" << text.asString()
                                 << "\" has no Chinese";
        }
}
