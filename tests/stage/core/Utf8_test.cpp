// UTF-8 one character at a time: what every text walk in the framework reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "stage/core/Utf8.hpp"

namespace {

// The characters `next` reads from `bytes`, and the byte each one ends before.
struct Read {
    std::vector<char32_t> characters;
    std::vector<std::size_t> ends;
};

Read readAll(const std::string& bytes) {
    Read r;
    for (std::size_t at = 0; at < bytes.size();) {
        r.characters.push_back(stage::utf8::next(bytes, &at));
        r.ends.push_back(at);
    }
    return r;
}

TEST(Utf8, CharactersOfEveryLengthRoundTrip) {
    for (const char32_t c : {U'A', U'é', U'过', U'！', U'😀', char32_t{0x10FFFF}}) {
        std::string bytes;
        stage::utf8::append(bytes, c);
        const Read r = readAll(bytes);
        ASSERT_EQ(r.characters.size(), 1u);
        EXPECT_EQ(r.characters[0], c);
        EXPECT_EQ(r.ends[0], bytes.size());
    }
}

TEST(Utf8, IllFormedBytesReadAsReplacementOneByteAtATime) {
    struct Case {
        const char* what;
        std::string bytes;
    };
    const Case cases[] = {
        {"an overlong slash", "\xC0\xAF"},    {"an overlong three-byte nul", "\xE0\x80\x80"},
        {"a surrogate", "\xED\xA0\x80"},      {"past U+10FFFF", "\xF4\x90\x80\x80"},
        {"a lone continuation byte", "\x80"}, {"a lead byte no sequence starts with", "\xF5"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Read r = readAll(c.bytes);
        ASSERT_EQ(r.characters.size(), c.bytes.size());
        for (std::size_t i = 0; i < r.characters.size(); ++i) {
            EXPECT_EQ(r.characters[i], stage::utf8::kReplacement);
            EXPECT_EQ(r.ends[i], i + 1);
        }
    }
    // A sequence cut short gives up only its own bytes: what follows reads whole.
    const Read cut = readAll(
        "\xE8\xBF"
        "A");
    EXPECT_EQ(cut.characters,
              (std::vector<char32_t>{stage::utf8::kReplacement, stage::utf8::kReplacement, U'A'}));
}

}  // namespace
