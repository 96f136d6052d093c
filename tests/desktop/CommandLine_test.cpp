// The program's options: what good command lines set, and the message a bad one gets.
#include <gtest/gtest.h>

#include "desktop/CommandLine.hpp"

namespace {

using knotwork::parseCommandLine;

// Each test hands parseCommandLine a list of arguments without the program's name and inspects the
// result, which carries either filled-in options or an error text. Good input is checked field by
// field, bad input by the message it yields. Two helpers beside the parser are covered too:
// usesGlRenderer, which settles the renderer from parsed options, and defaultDataDir, which reads
// the environment rather than the command line.
TEST(CommandLine, GoodOptionsAreStored) {
    // Both spellings are mixed on purpose: a value may be the next argument (--lang zh) or follow
    // an equals sign (--level=7).
    const auto cl = parseCommandLine({"--lang", "zh", "--data-dir=/tmp/d", "--headless", "--size", "800x400",
                                      "--script", "s.txt", "--trace", "t.jsonl", "--screenshots", "shots",
                                      "--seed", "42", "--level=7"});
    ASSERT_TRUE(cl.ok()) << cl.error;
    const auto& o = cl.options;
    EXPECT_EQ(o.language, "zh");
    EXPECT_EQ(o.dataDir, "/tmp/d");
    EXPECT_TRUE(o.headless);
    EXPECT_EQ(o.width, 800);
    EXPECT_EQ(o.height, 400);
    EXPECT_EQ(o.scriptPath, "s.txt");
    EXPECT_EQ(o.tracePath, "t.jsonl");
    EXPECT_EQ(o.screenshotDir, "shots");
    EXPECT_EQ(o.seed, 42u);
    EXPECT_EQ(o.level, 7);
}

TEST(CommandLine, DefaultsAreAWindowOf1340By640) {
    const auto cl = parseCommandLine({});
    ASSERT_TRUE(cl.ok());
    EXPECT_FALSE(cl.options.headless);
    EXPECT_EQ(cl.options.width, 1340);
    EXPECT_EQ(cl.options.height, 640);
    // Seed and level have to read as false when not given, so that a caller can tell "not asked
    // for" from a number.
    EXPECT_FALSE(cl.options.seed);
    EXPECT_FALSE(cl.options.level);
    EXPECT_TRUE(cl.options.language.empty());
}

#ifdef KNOTWORK_GL
// Only the row with no arguments depends on this; the other rows expect the same renderer in
// either build.
constexpr bool kGlBuilt = true;
#else
constexpr bool kGlBuilt = false;
#endif

TEST(CommandLine, AWindowDrawsWithGlAndAHeadlessRunWithSdlUnlessTold) {
    struct Case {
        std::vector<std::string> args;
        bool gl;
    };
    // A named renderer outranks the default in either order: --renderer=gl with --headless still
    // means GL, while --headless alone means SDL.
    const Case cases[] = {
        {{}, kGlBuilt},
        {{"--headless"}, false},
        {{"--renderer", "sdl"}, false},
        {{"--renderer=gl", "--headless"}, true},
        {{"--headless", "--renderer", "sdl"}, false},
        {{"--renderer", "gl"}, true},
    };
    for (const Case& c : cases) {
        const auto cl = parseCommandLine(c.args);
        ASSERT_TRUE(cl.ok()) << cl.error;
        EXPECT_EQ(knotwork::usesGlRenderer(cl.options), c.gl) << testing::PrintToString(c.args);
    }
}

TEST(CommandLine, BadCommandLinesSayWhatIsWrong) {
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--frobnicate"}, "unknown option '--frobnicate'"},
        {{"level3"}, "unexpected argument 'level3'"},
        {{"--script"}, "--script needs a value"},
        {{"--size", "800"}, "--size wants WxH"},
        {{"--size", "0x600"}, "--size wants WxH"},
        {{"--size", "800x-1"}, "--size wants WxH"},
        {{"--size", "800x600px"}, "--size wants WxH"},
        {{"--seed", "-1"}, "--seed wants a whole number"},
        {{"--seed", "7.5"}, "--seed wants a whole number"},
        {{"--level", "0"}, "--level wants a level number"},
        {{"--level", "two"}, "--level wants a level number"},
        {{"--lang="}, "--lang wants"},
        {{"--lang", "xx"}, "--lang wants zh or en, not 'xx'"},
        {{"--level", "27"}, "--level wants a level number from 1 to 26"},
        {{"--level", "99"}, "--level wants a level number from 1 to 26"},
        {{"--headless=yes"}, "--headless takes no value"},
        {{"--renderer", "vulkan"}, "--renderer wants gl or sdl, not 'vulkan'"},
        {{"--renderer"}, "--renderer needs a value"},
    };
    // The messages are searched for as substrings, so a row may give just the start, as "--lang
    // wants" does. Each row needs at least one argument, because args[0] labels a failure.
    for (const auto& [args, message] : cases) {
        const auto cl = parseCommandLine(args);
        EXPECT_FALSE(cl.ok()) << args[0];
        EXPECT_NE(cl.error.find(message), std::string::npos) << "got: " << cl.error;
    }
}

TEST(CommandLine, DataFolderFollowsXdg) {
    ::setenv("XDG_DATA_HOME", "/xdg/data", 1);
    EXPECT_EQ(knotwork::defaultDataDir(), "/xdg/data/knotwork");
    ::unsetenv("XDG_DATA_HOME");
    ::setenv("HOME", "/home/player", 1);
    // XDG_DATA_HOME has to be unset first, since it takes precedence; only then does the path come
    // from HOME.
    EXPECT_EQ(knotwork::defaultDataDir(), "/home/player/.local/share/knotwork");
}

}  // namespace
