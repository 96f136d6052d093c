/*
 * Covers both directions of the bridge's command text: a chain of calls that builds one line of
 * JSON from a group, a func and typed attributes, and a parser that gives the command back or
 * nothing. The escaping cases go through both, so writer and reader have to agree. The UTF-8
 * helpers that the round trip relies on are checked last, on their own.
 */
#include "app/BridgeCommand.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/Utf8.hpp"

TEST(BridgeCommand, WritesTheCommandLayout) {
    EXPECT_EQ(BridgeCommand("ad", "openAdWall").text(), R"({"group":"ad", "func":"openAdWall", "attr":{}})");
    EXPECT_EQ(
        BridgeCommand("share", "qzone")
            .withBool("isHelp", true)
            .withBool("isPassAll", true)
            .withInt("levelTag", 12)
            .text(),
        R"({"group":"share", "func":"qzone", "attr":{"isHelp":true, "isPassAll":true, "levelTag":12}})");
}

TEST(BridgeCommand, StringsAreEscapedAndRepaired) {
    struct Case {
        std::string raw;
        std::string quoted;
    };
    const std::vector<Case> cases = {
        {"plain", R"("plain")"},
        {"a\"b", R"("a\"b")"},
        {"back\\slash", R"("back\\slash")"},
        {"line\nbreak\ttab\r", R"("line\nbreak\ttab\r")"},
        {std::string("nul\0byte", 8), R"("nul\u0000byte")"},
        {"\x01\x1f", R"("\u0001\u001f")"},
        {"过关", "\"过关\""},
        {"bad\xff", "\"bad\xEF\xBF\xBD\""},
        {"\"}}, \"x\":{", R"("\"}}, \"x\":{")"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BridgeCommand::quoted(c.raw), c.quoted);
        const auto back =
            BridgeCommand::parse(BridgeCommand("about", "forward").withString("url", c.raw).text());
        ASSERT_TRUE(back.has_value()) << c.quoted;
        // Compared with the sanitized text because a broken byte is replaced on writing: "bad\xff"
        // comes back as "bad" plus U+FFFD.
        EXPECT_EQ(back->stringAttr("url"), Utf8::sanitized(c.raw)) << c.quoted;
    }
}

TEST(BridgeCommand, ParsesWhatAShellMightSend) {
    const auto cmd = BridgeCommand::parse(
        " { \"func\" : \"pass\" , \"group\":\"umeng\",\"attr\":{ \"tag\":-7, \"ok\":false, "
        "\"s\":\"\\u8fc7\\ud83d\\ude00\" } } ");
    ASSERT_TRUE(cmd.has_value());
    EXPECT_EQ(cmd->group(), "umeng");
    EXPECT_EQ(cmd->func(), "pass");
    EXPECT_EQ(cmd->intAttr("tag"), -7);
    EXPECT_EQ(cmd->boolAttr("ok"), false);
    EXPECT_EQ(cmd->stringAttr("s"), "过\xF0\x9F\x98\x80");
    EXPECT_EQ(cmd->stringAttr("tag"), std::nullopt) << "a member of another type";
}

TEST(BridgeCommand, RejectsMalformedTexts) {
    for (const char* bad :
         {"", "{}", "[]", R"({"group":"a", "func":"b"})", R"({"group":"a", "func":"b", "attr":{})",
          R"({"group":"a", "func":"b", "attr":{}} x)", R"({"group":1, "func":"b", "attr":{}})",
          R"({"group":"a", "func":"b", "attr":{"k":[1]}})", R"({"group":"a\q", "func":"b", "attr":{}})",
          R"({"group":"\ud800", "func":"b", "attr":{}})",
          "{\"group\":\"a\nb\", \"func\":\"b\", \"attr\":{}}"}) {
        EXPECT_FALSE(BridgeCommand::parse(bad).has_value()) << bad;
    }
}

TEST(Utf8, ValidityAndRepair) {
    EXPECT_TRUE(Utf8::isValid("ascii 过关 \xF0\x9F\x98\x80"));
    // In order: an overlong slash, an encoded surrogate, a value above U+10FFFF, a cut-off
    // character, a lone continuation byte and a byte UTF-8 never uses.
    for (const char* bad : {"\xc0\xaf", "\xed\xa0\x80", "\xf4\x90\x80\x80", "\xe4\xb8", "\x80", "\xfe"})
        EXPECT_FALSE(Utf8::isValid(bad)) << bad;
    EXPECT_EQ(Utf8::toUtf16("a过\xF0\x9F\x98\x80\xff"),
              (std::u16string{u'a', u'过', 0xD83D, 0xDE00, 0xFFFD}));
    // Each character takes three bytes, so a limit of 4 falls inside the second one and the cut
    // moves back to 3.
    EXPECT_EQ(Utf8::prefix("过关", 4), "过") << "never half a character";
    EXPECT_EQ(Utf8::prefix("abc", 10), "abc");
}
