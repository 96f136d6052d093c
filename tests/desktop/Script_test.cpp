// Script lines: every command's good form, and bad lines with the reason given.
#include <gtest/gtest.h>

#include "desktop/Script.hpp"

namespace {

using knotwork::parseScript;
using knotwork::parseScriptLine;
using Kind = knotwork::ScriptCommand::Kind;

// Feeds single lines and whole texts to the script parser and compares what comes back. A Good row
// holds a line and the command it must give; its defaults let a row leave out the fields that its
// command does not fill. parseScriptLine answers with a command, with an error, or with neither
// for a line that holds nothing. parseScript goes through a whole text and gives the commands with
// their line numbers, or the number and reason of the first bad line. The tests share no state and
// can run in any order.
struct Good {
    const char* line;
    Kind kind;
    // In the order of the line, without the finger of a touch command: "down 1 10 20" gives {10,
    // 20} here and 1 in finger.
    std::vector<double> numbers;
    int finger = 0;
    // The first word after a command that takes one. For notify the rest of the line goes into
    // argument, so "notify addScore 40" splits into "addScore" and "40".
    const char* name = "";
    // Kept as text even where it is a number. A '#' inside a word belongs to it, while one after a
    // space starts a comment: the row ending in "/#a  # comment" keeps "#a" and loses the rest,
    // with the spaces before it.
    const char* argument = "";
};

TEST(Script, GoodLines) {
    const Good cases[] = {
        {"wait 1.5", Kind::Wait, {1.5}},
        {"  tap 670 320   # the centre", Kind::Tap, {670, 320}},
        {"down 1 10 20", Kind::Down, {10, 20}, 1},
        {"move 0 -5 700.25", Kind::Move, {-5, 700.25}, 0},
        {"up 2 1 1", Kind::Up, {1, 1}, 2},
        {"cancel 0 3 4", Kind::Cancel, {3, 4}},
        {"drag 100 200 300 200 0.5", Kind::Drag, {100, 200, 300, 200, 0.5}},
        {"pinch 1 2 3 4 5 6 7 8 0.3", Kind::Pinch, {1, 2, 3, 4, 5, 6, 7, 8, 0.3}},
        {"accel 0.9 0 -0.44", Kind::Accel, {0.9, 0, -0.44}},
        {"shake 1", Kind::Shake, {1}},
        {"key back", Kind::Key, {}, 0, "back"},
        {"key menu", Kind::Key, {}, 0, "menu"},
        {"background", Kind::Background, {}},
        {"foreground", Kind::Foreground, {}},
        {"notify removeAd 1", Kind::Notify, {}, 0, "removeAd", "1"},
        {"notify addScore -2147483648", Kind::Notify, {}, 0, "addScore", "-2147483648"},
        {"notify addScore 40", Kind::Notify, {}, 0, "addScore", "40"},
        {"notify addMoreVersion Knot 2|https://x.example/#a  # comment",
         Kind::Notify,
         {},
         0,
         "addMoreVersion",
         "Knot 2|https://x.example/#a"},
        {"shot level1", Kind::Shot, {}, 0, "level1"},
        {"quit", Kind::Quit, {}},
    };
    for (const Good& g : cases) {
        const auto parsed = parseScriptLine(g.line);
        ASSERT_TRUE(parsed.error.empty()) << g.line << ": " << parsed.error;
        // This check and the one before it are ASSERTs because the lines below dereference the
        // command. A row that fails here ends the test, and the rows after it are not tried.
        ASSERT_TRUE(parsed.command) << g.line;
        EXPECT_EQ(parsed.command->kind, g.kind) << g.line;
        EXPECT_EQ(parsed.command->numbers, g.numbers) << g.line;
        EXPECT_EQ(parsed.command->finger, g.finger) << g.line;
        EXPECT_EQ(parsed.command->name, g.name) << g.line;
        EXPECT_EQ(parsed.command->argument, g.argument) << g.line;
    }
}

TEST(Script, BlankAndCommentLinesAreNoCommands) {
    // A lone "\r" is what an empty line of a file with CRLF line ends leaves after a split at the
    // line feed.
    for (const char* line : {"", "   ", "# just a comment", "\t# indented", "\r"}) {
        const auto parsed = parseScriptLine(line);
        EXPECT_TRUE(parsed.error.empty()) << line;
        EXPECT_FALSE(parsed.command) << line;
    }
}

TEST(Script, BadLinesSayWhy) {
    // The lines are std::string because one holds a NUL byte, where a C string would end. Its
    // length of 9 takes in "tap 1", the NUL, " 2" and the literal's own closing NUL. The long wait
    // row has 10 << 20 = 10485760 digits, well over the limit of 4096 its message names.
    const std::pair<std::string, std::string> cases[] = {
        {"tapp 1 2", "unknown command 'tapp'"},
        {"tap 1", "tap wants X Y"},
        {"tap 1 2 3", "tap wants X Y"},
        {"tap 1 y", "'y' is not a number"},
        {"tap 1e 2", "'1e' is not a number"},
        {"tap nan 2", "'nan' is not a number"},
        {"tap 0x10 2", "'0x10' is not a number"},
        {"down 1.5 1 2", "finger ID"},
        {"down -1 1 2", "finger ID"},
        {"wait", "wait wants T"},
        {"wait -1", "cannot be negative"},
        {"drag 1 2 3 4 -0.5", "cannot be negative"},
        {"pinch 1 2 3 4 5 6 7 8", "pinch wants"},
        {"key home", "key wants back, menu or confirm"},
        {"key", "key wants back, menu or confirm"},
        {"notify buyCoins", "notify wants one of: domoUpdateScore"},
        {"notify", "notify wants one of"},
        {"shot", "shot wants one file name"},
        {"shot ../escape", "shot wants one file name"},
        {"quit now", "quit takes nothing"},
        {"background 1", "background takes nothing"},
        // Numbers from outside are whole and in range, or refused.
        {"notify addScore 2147483648", "notify addScore wants a whole number from -2147483648 to 2147483647"},
        {"notify addScore 99999999999", "wants a whole number"},
        {"notify addScore 7abc", "not '7abc'"},
        {"notify domoUpdateScore 1e3", "wants a whole number"},
        {"notify removeAd", "notify removeAd wants a whole number"},
        // Durations and places a run can actually play.
        {"wait 1e300", "wait: '1e300' is out of range (at most 600 s)"},
        {"shake 1e300", "out of range"},
        {"wait 601", "out of range"},
        {"drag 1 2 3 4 1e10", "out of range"},
        {"tap 1e300 2", "out of range"},
        {"accel 1e9 0 0", "out of range"},
        // Bytes that are no text come back readable.
        {std::string("tap 1\0 2", 9), "a NUL byte"},
        {"wait " + std::string(10 << 20, '9'), "longer than 4096 characters"},
        {"x" + std::string(3000, 'y'), "unknown command 'xyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyyy...'"},
    };
    for (const auto& [line, message] : cases) {
        const auto parsed = parseScriptLine(line);
        EXPECT_FALSE(parsed.command) << line;
        // A substring search, so a row may give just the telling part of a message, such as
        // "finger ID".
        EXPECT_NE(parsed.error.find(message), std::string::npos) << line << " gave: " << parsed.error;
    }
}

TEST(Script, AByteOrderMarkAtTheStartIsNoCommand) {
    // EF BB BF is the UTF-8 byte order mark. The escape \xBF ends at the 'w' because that is no
    // hex digit; a text starting with a letter from a to f would be drawn into the escape.
    const auto script = parseScript("\xEF\xBB\xBFwait 1\ntap 1 2\n");
    EXPECT_EQ(script.errorLine, 0) << script.error;
    ASSERT_EQ(script.commands.size(), 2u);
    EXPECT_EQ(script.commands[0].kind, Kind::Wait);
}

TEST(Script, TheFirstBadLineIsReportedWithItsNumber) {
    const auto good = parseScript("# header\nwait 1\n\ntap 1 2\nquit\n");
    EXPECT_EQ(good.errorLine, 0);
    ASSERT_EQ(good.commands.size(), 3u);
    EXPECT_EQ(good.commands[1].line, 4);
    const auto bad = parseScript("wait 1\ntap 1 2\n\nwiat 2\ntap x y\n");
    EXPECT_EQ(bad.errorLine, 4);
    EXPECT_NE(bad.error.find("wiat"), std::string::npos);
    EXPECT_TRUE(bad.commands.empty()) << "nothing of a bad script runs";
}

}  // namespace
