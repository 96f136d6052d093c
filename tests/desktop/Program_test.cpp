// The real `knotwork` program: a scripted headless run and its trace, exit codes for
// bad input, and a real window under Xvfb.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <optional>

#include "Subprocess.hpp"
#include "stage/sdl/SdlRenderer.hpp"

namespace {

using namespace desktoptest;

const std::string kProgram = KNOTWORK_PROGRAM;
const std::string kData = DESKTOP_TEST_DATA;

// `env` and the sanitized GL run's leak checks.
std::vector<std::string> withLeakChecks(std::vector<std::string> env) {
    for (const std::string& e : leakCheckedGlEnvironment()) env.push_back(e);
    return env;
}

std::string script(const std::string& name) {
    return kData + "/" + name;
}

// The trace without its log lines: what the framework and the game reported.
std::vector<std::string> events(const std::string& trace) {
    std::vector<std::string> lines = readLines(trace);
    std::erase_if(lines, [](const std::string& l) { return l.find(R"j("ev":"log")j") != std::string::npos; });
    return lines;
}

TEST(Program, TappingPlayOnTheTitleScreenIsTraced) {
    const std::string dir = freshFolder("title_play");
    const Result r = run({kProgram, "--headless", "--lang", "en", "--script", script("title_play.script"),
                          "--trace", dir + "/trace.jsonl", "--data-dir", dir + "/data"});
    ASSERT_EQ(r.code, 0) << r.err;
    // A new player's coins and the start-up advert come with the title screen at t = 0; the
    // script starts after the first frame (t = 1/60), so the tap's up at 2/60 presses Play and
    // the level map enters in the same frame. The script ends 0.1 s after the tap.
    const std::vector<std::string> expected = {
        R"j({"t":0.000,"ev":"score","value":150,"delta":150})j",
        R"j({"t":0.000,"ev":"bridge","json":"{\"group\":\"ad\", \"func\":\"checkAdWallScore\", \"attr\":{}}"})j",
        R"j({"t":0.000,"ev":"bridge","json":"{\"group\":\"ad\", \"func\":\"adGameStartScreenAdShow\", \"attr\":{}}"})j",
        R"j({"t":0.000,"ev":"scene","name":"MainScene"})j",
        R"j({"t":0.000,"ev":"sound","file":"entireBG.mp3","loop":true})j",
        R"j({"t":0.033,"ev":"sound","file":"common_click.mp3","loop":false})j",
        R"j({"t":0.033,"ev":"scene","name":"LevelSelectScene"})j",
        R"j({"t":0.150,"ev":"quit"})j",
    };
    EXPECT_EQ(events(dir + "/trace.jsonl"), expected);
}

TEST(Program, TappingBesideTheButtonsTracesNoPress) {
    const std::string dir = freshFolder("tap_beside");
    std::FILE* f = std::fopen((dir + "/s.script").c_str(), "w");
    std::fputs("tap 1200 100\nwait 0.1\n", f);  // the grass right of the sound button
    std::fclose(f);
    const Result r = run({kProgram, "--headless", "--script", dir + "/s.script", "--trace",
                          dir + "/trace.jsonl", "--data-dir", dir + "/data"});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string trace = readFile(dir + "/trace.jsonl");
    EXPECT_EQ(trace.find("common_click.mp3"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("LevelSelectScene"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("msgbox"), std::string::npos) << trace;
}

TEST(Program, AScriptRunFromAnyFolderKeepsItsScreenshotsInTheBuildTree) {
    // A run from the sources' root once left its pictures there.
    const std::string dir = freshFolder("default_shots");
    std::FILE* f = std::fopen((dir + "/s.script").c_str(), "w");
    std::fputs("wait 0.1\nshot default-shot-probe\n", f);
    std::fclose(f);
    const std::filesystem::path expected =
        std::filesystem::path(kProgram).parent_path() / "screenshots" / "default-shot-probe.png";
    std::filesystem::remove(expected);
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(dir);
    const Result r = run({kProgram, "--headless", "--script", "s.script", "--data-dir", "data"});
    std::filesystem::current_path(before);
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(std::filesystem::is_regular_file(expected)) << expected;
    EXPECT_FALSE(std::filesystem::exists(dir + "/default-shot-probe.png"));
}

TEST(Program, EveryScriptCommandPlaysOnTheGame) {
    const std::string dir = freshFolder("every_command");
    const Result r =
        run({kProgram, "--headless", "--lang", "zh", "--script", script("every_command.script"), "--trace",
             dir + "/trace.jsonl", "--screenshots", dir + "/shots", "--data-dir", dir + "/data"});
    ASSERT_EQ(r.code, 0) << r.err;
    for (const char* shot : {"start.png", "message.png", "map.png", "title.png"})
        EXPECT_TRUE(std::filesystem::exists(dir + "/shots/" + shot)) << shot;
    const std::string trace = readFile(dir + "/trace.jsonl");
    EXPECT_NE(trace.find(R"j("ev":"msgbox","title":"未解锁","text":"此关卡还没有解锁")j"), std::string::npos)
        << trace;
    EXPECT_NE(trace.find(R"j("text":"进入后台")j"), std::string::npos);
    EXPECT_NE(trace.find(R"j("text":"返回前台")j"), std::string::npos);
    EXPECT_NE(trace.find(R"j("ev":"score","value":190,"delta":40)j"), std::string::npos)
        << "notify addScore 40";
    EXPECT_NE(trace.find("addMoreVersion(Knotwork 2|https://example.com/#top)"), std::string::npos);
    // The map's back button leads to the title screen, whose back key ends the program at
    // once, long before the script's last five seconds of waiting.
    const std::vector<std::string> lines = events(dir + "/trace.jsonl");
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[lines.size() - 2].find(R"j("ev":"scene","name":"MainScene")j"), std::string::npos);
    EXPECT_EQ(lines.back(), R"j({"t":2.750,"ev":"quit"})j");
}

TEST(Program, BadInputExitsWithTwoAndSaysWhy) {
    const std::string dir = freshFolder("bad");
    std::FILE* f = std::fopen((dir + "/bad.script").c_str(), "w");
    std::fputs("wait 0.1\n# fine so far\ntap 10\n", f);
    std::fclose(f);
    f = std::fopen((dir + "/good.script").c_str(), "w");
    std::fputs("wait 0.1\n", f);
    std::fclose(f);
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--no-such-option"}, "unknown option '--no-such-option'"},
        {{"--size", "big"}, "--size wants WxH"},
        {{"--script", dir + "/missing.script"}, "cannot read the script"},
        {{"--headless", "--script", dir + "/bad.script"}, "bad.script:3: tap wants X Y"},
        {{"--headless", "--script", dir}, "is not a file"},
        {{"--headless", "--script", dir + "/good.script", "--screenshots", "/proc/self"},
         "cannot write screenshots in '/proc/self'"},
        {{"--headless", "--level", "99"}, "--level wants a level number from 1 to 26"},
        {{"--headless", "--lang", "xx"}, "--lang wants zh or en"},
    };
    for (const auto& [args, message] : cases) {
        std::vector<std::string> argv = {kProgram};
        argv.insert(argv.end(), args.begin(), args.end());
        argv.insert(argv.end(), {"--data-dir", dir + "/data"});
        const Result r = run(argv);
        EXPECT_EQ(r.code, 2) << args[0];
        EXPECT_NE(r.err.find(message), std::string::npos) << r.err;
    }
}

TEST(Program, WithNoDisplayAndNoHeadlessItSaysSoAndStops) {
    const Result r = run({kProgram, "--data-dir", freshFolder("no-display") + "/data"},
                         {"DISPLAY=", "WAYLAND_DISPLAY=", "SDL_VIDEODRIVER="});
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("no display found"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("--headless"), std::string::npos) << r.err;
}

TEST(Program, AnUnreadableSaveIsSaidOnStandardErrorAndLeftAlone) {
    const std::string dir = freshFolder("unreadable-save");
    std::filesystem::create_directories(dir + "/data/settings.ini");  // a folder where the file should be
    std::FILE* f = std::fopen((dir + "/s.script").c_str(), "w");
    std::fputs("wait 0.5\nquit\n", f);
    std::fclose(f);
    const Result r = run({kProgram, "--headless", "--lang", "en", "--script", dir + "/s.script", "--data-dir",
                          dir + "/data", "--trace", dir + "/t.jsonl"});
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.err.find("Your saved progress could not be read"), std::string::npos) << r.err;
    EXPECT_NE(readFile(dir + "/t.jsonl").find(R"("ev":"msgbox")"), std::string::npos)
        << "told in the game too";
    EXPECT_TRUE(std::filesystem::is_directory(dir + "/data/settings.ini"));
}

TEST(Program, AScriptSavedWithAByteOrderMarkPlays) {
    const std::string dir = freshFolder("bom");
    std::FILE* f = std::fopen((dir + "/s.script").c_str(), "w");
    std::fputs("\xEF\xBB\xBFwait 0.1\nquit\n", f);
    std::fclose(f);
    const Result r =
        run({kProgram, "--headless", "--script", dir + "/s.script", "--data-dir", dir + "/data"});
    EXPECT_EQ(r.code, 0) << r.err;
}

// The game's log lines are notes for its developers: a player's terminal stays quiet,
// and the lines are in the trace and in knotwork.log in the data folder.
TEST(Program, APlainRunKeepsItsLogLinesOffTheTerminal) {
    const std::string dir = freshFolder("quiet");
    const Result r =
        run({kProgram, "--headless", "--level", "1", "--script",
             std::string(KNOTWORK_WALKTHROUGHS) + "/level01.txt", "--trace", dir + "/trace.jsonl",
             "--screenshots", dir + "/shots", "--data-dir", dir + "/data"});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::vector<std::string> logLines = {"检查积分广告墙", "jni-java函数执行完毕", "GameScene::onEnter",
                                               "desktop: no advertising here, ad/checkAdWallScore ignored"};
    const std::string terminal = r.out + r.err;
    EXPECT_LE(std::count(terminal.begin(), terminal.end(), '\n'), 2) << terminal;
    const std::string trace = readFile(dir + "/trace.jsonl");
    const std::string kept = readFile(dir + "/data/knotwork.log");
    for (const std::string& line : logLines) {
        EXPECT_EQ(terminal.find(line), std::string::npos) << line;
        EXPECT_NE(trace.find(R"("ev":"log","text":")" + line + "\""), std::string::npos) << line;
        EXPECT_NE(kept.find(line + "\n"), std::string::npos) << line;
    }
    EXPECT_NE(terminal.find(dir + "/data/knotwork.log"), std::string::npos) << "it says where they are";

    const Result verbose =
        run({kProgram, "--headless", "--verbose", "--level", "1", "--script",
             std::string(KNOTWORK_WALKTHROUGHS) + "/level01.txt", "--data-dir", dir + "/data"});
    ASSERT_EQ(verbose.code, 0) << verbose.err;
    for (const std::string& line : logLines) EXPECT_NE(verbose.err.find(line), std::string::npos) << line;
}

TEST(Program, HelpListsTheOptionsAndTheKeys) {
    const Result r = run({kProgram, "--help"});
    EXPECT_EQ(r.code, 0);
    for (const char* part : {"--headless", "--screenshots DIR", "pinch", "F11", "返回键", "shake the device"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part;
    const Result v = run({kProgram, "--version"});
    EXPECT_EQ(v.code, 0);
    EXPECT_EQ(v.out.rfind("knotwork ", 0), 0u) << v.out;
}

// How far apart two pictures are (ImageMagick's RMSE, 0 to 1); nothing without it.
std::optional<double> pictureDistance(const std::string& a, const std::string& b) {
    const Result r = run({"/usr/bin/compare", "-metric", "RMSE", a, b, "null:"});
    if (r.code == 127 || r.code == 2) return std::nullopt;
    const auto open = r.err.find('(');
    if (open == std::string::npos) return std::nullopt;
    return std::stod(r.err.substr(open + 1));
}

// The same script, screenshots through each renderer: the same pictures, within the
// rounding of edges. Headless GL draws on EGL through SDL's offscreen driver.
TEST(Program, HeadlessScreenshotsThroughEitherRendererShowTheSameScreens) {
    const std::string dir = freshFolder("renderers");
    std::FILE* f = std::fopen((dir + "/s.script").c_str(), "w");
    std::fputs("wait 0.5\nshot title\ntap 671 124\nwait 1\nshot map\nquit\n", f);
    std::fclose(f);
    for (const std::string renderer : {"sdl", "gl"}) {
        const Result r = run({kProgram, "--headless", "--lang", "en", "--renderer", renderer, "--script",
                              dir + "/s.script", "--screenshots", dir + "/" + renderer, "--trace",
                              dir + "/" + renderer + ".jsonl", "--data-dir", dir + "/data-" + renderer},
                             leakCheckedGlEnvironment());
        ASSERT_EQ(r.code, 0) << renderer << ": " << r.err;
    }
    if (readFile(dir + "/gl.jsonl").find("renderer: no OpenGL ES 2") != std::string::npos)
        GTEST_SKIP() << "no OpenGL ES 2 here (SDL's renderer drew instead)";
    EXPECT_NE(readFile(dir + "/gl.jsonl").find("renderer: OpenGL ES 2 on"), std::string::npos);
    EXPECT_EQ(readFile(dir + "/sdl.jsonl").find("renderer: OpenGL ES 2 on"), std::string::npos);
    EXPECT_NE(readFile(dir + "/gl.jsonl").find(R"j("ev":"scene","name":"LevelSelectScene")j"),
              std::string::npos);
    for (const std::string shot : {"title", "map"}) {
        const auto d = pictureDistance(dir + "/sdl/" + shot + ".png", dir + "/gl/" + shot + ".png");
        if (!d) GTEST_SKIP() << "no ImageMagick to compare the screenshots";
        EXPECT_LT(*d, 0.03) << shot;
    }
    // A picture of another screen is far off: the measure tells screens apart.
    const auto apart = pictureDistance(dir + "/sdl/title.png", dir + "/gl/map.png");
    ASSERT_TRUE(apart);
    EXPECT_GT(*apart, 0.1);
}

TEST(Program, WhereGlCannotStartSdlsRendererDrawsInstead) {
    const std::string dir = freshFolder("no_gl");
    std::FILE* f = std::fopen((dir + "/s.script").c_str(), "w");
    std::fputs("wait 0.3\nshot title\nquit\n", f);
    std::fclose(f);
    // No EGL library to load: SDL's offscreen driver cannot make a GL context.
    const Result r =
        run({kProgram, "--headless", "--lang", "en", "--renderer", "gl", "--script", dir + "/s.script",
             "--screenshots", dir, "--trace", dir + "/trace.jsonl", "--data-dir", dir + "/data"},
            withLeakChecks({"SDL_VIDEO_EGL_DRIVER=" + dir + "/no-such-libEGL.so"}));
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string trace = readFile(dir + "/trace.jsonl");
    EXPECT_NE(trace.find("renderer: no OpenGL ES 2 here; drawing with SDL's renderer"), std::string::npos)
        << trace;
    EXPECT_NE(trace.find(R"j("ev":"scene","name":"MainScene")j"), std::string::npos);
    const Result check =
        run({"/usr/bin/convert", dir + "/title.png", "-format", "%[pixel:p{20,20}]", "info:"});
    if (check.code == 127) GTEST_SKIP() << "no ImageMagick to read the screenshot";
    EXPECT_EQ(check.code, 0) << check.err;
    EXPECT_EQ(check.out.find("srgb(0,0,0)"), std::string::npos) << "the title screen is drawn: " << check.out;
}

TEST(Program, RealWindowUnderXvfbDrawsAFrameAndTakesAScreenshot) {
    Xvfb x;
    if (x.display().empty()) GTEST_SKIP() << "no Xvfb on this machine (install xvfb)";
    // The default (GL in a window) and each renderer asked for by name.
    for (const std::string renderer : {"", "gl", "sdl"}) {
        SCOPED_TRACE("renderer '" + renderer + "'");
        const std::string dir = freshFolder("window" + renderer);
        std::FILE* f = std::fopen((dir + "/s.script").c_str(), "w");
        std::fputs("wait 0.3\nshot window\nquit\n", f);
        std::fclose(f);
        std::vector<std::string> argv = {kProgram,     "--lang",          "en",
                                         "--script",   dir + "/s.script", "--screenshots",
                                         dir,          "--trace",         dir + "/trace.jsonl",
                                         "--data-dir", dir + "/data"};
        if (!renderer.empty()) argv.insert(argv.end(), {"--renderer", renderer});
        const Result r = run(argv, withLeakChecks({"DISPLAY=" + x.display(), "SDL_VIDEODRIVER=x11"}));
        ASSERT_EQ(r.code, 0) << r.err;
        const std::string shot = dir + "/window.png";
        ASSERT_TRUE(std::filesystem::exists(shot)) << r.err;
        // The window's own pixels: the title screen's sky at the top left, the game's name in the middle.
        const Result check = run(
            {"/usr/bin/convert", shot, "-format", "%w %h %[pixel:p{20,20}] %[pixel:p{670,170}]", "info:"});
        if (check.code == 127) GTEST_SKIP() << "no ImageMagick to read the screenshot";
        EXPECT_EQ(check.out.rfind("1340 640 ", 0), 0u) << check.out;
        EXPECT_EQ(check.out.find("srgb(0,0,0)"), std::string::npos)
            << "the frame is not black: " << check.out;
        const std::string trace = readFile(dir + "/trace.jsonl");
        EXPECT_NE(trace.find(R"j("ev":"scene","name":"MainScene")j"), std::string::npos);
        EXPECT_EQ(trace.find("renderer: OpenGL ES 2 on") != std::string::npos, renderer != "sdl");
    }
}

// The window carries the game's icon for the title bar and the task switcher, as the
// window manager reads it.
TEST(Program, ARealWindowShowsTheGamesIcon) {
    if (::access("/usr/bin/xdotool", X_OK) != 0 || ::access("/usr/bin/xprop", X_OK) != 0)
        GTEST_SKIP() << "no xdotool or xprop on this machine (install xdotool and x11-utils)";
    Xvfb x;
    if (x.display().empty()) GTEST_SKIP() << "no Xvfb on this machine (install xvfb)";
    const std::string dir = freshFolder("window_icon");
    std::FILE* f = std::fopen((dir + "/s.script").c_str(), "w");
    std::fputs("wait 8\nquit\n", f);
    std::fclose(f);
    const std::string game =
        std::string(kProgram) + " --lang en --script " + dir + "/s.script --data-dir " + dir + "/data";
    const std::string look =
        "id=$(xdotool search --sync --name '^Knotwork$' | head -1); sleep 0.5; "
        "xprop -id $id _NET_WM_ICON | head -c 200 >" +
        dir + "/icon.txt";
    const Result r = run({"/bin/sh", "-c", game + " & game=$!; " + look + "; wait $game"},
                         {"DISPLAY=" + x.display(), "SDL_VIDEODRIVER=x11", "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string icon = readFile(dir + "/icon.txt");
    EXPECT_NE(icon.find("Icon (128 x 128)"), std::string::npos) << icon;
    EXPECT_EQ(r.err.find("no icon"), std::string::npos) << r.err;
}

// A player drags the window through sizes and proportions, to full screen and back,
// while the title screen runs: every draw call is accepted all along, and the last
// frame shows the screen as it was laid out, fitted into the window with bands.
TEST(Program, ResizingARealWindowThroughManySizesRefusesNoDrawCall) {
    if (::access("/usr/bin/xdotool", X_OK) != 0)
        GTEST_SKIP() << "no xdotool on this machine (install xdotool)";
    Xvfb x("2560x1440x24");
    if (x.display().empty()) GTEST_SKIP() << "no Xvfb on this machine (install xvfb)";
    const std::string dir = freshFolder("resizing");
    std::FILE* f = std::fopen((dir + "/s.script").c_str(), "w");
    std::fputs("wait 7\nshot final\nquit\n", f);
    std::fclose(f);
    // The game runs on; the window is resized from outside, as a window manager does.
    const std::string game = leakCheckedGlPrefix() + kProgram + " --lang en --script " + dir +
                             "/s.script --screenshots " + dir + " --data-dir " + dir + "/data";
    const std::string resizes =
        "id=$(xdotool search --sync --name '^Knotwork$' | head -1); "
        "for s in '1024 768' '900 700' '2560 1080' '1280 720' '640 360' '1920 1080' F11 F11 '1357 641' "
        "'1600 600'; do sleep 0.3; if [ \"$s\" = F11 ]; then xdotool windowfocus --sync $id key F11; "
        "else xdotool windowsize $id $s; fi; done";
    // Leak checks for the game alone: the shell and xdotool are not ours.
    const Result r = run({"/bin/sh", "-c", game + " & game=$!; " + resizes + "; wait $game"},
                         {"DISPLAY=" + x.display(), "SDL_VIDEODRIVER=x11"});
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.err.find("drawing failed"), std::string::npos) << r.err;
    EXPECT_EQ(r.err.find("draw calls refused"), std::string::npos) << r.err;
    const Result check =
        run({"/usr/bin/convert", dir + "/final.png", "-format",
             "%w %h %[fx:round(255*p{20,300}.r)],%[fx:round(255*p{20,300}.g)],%[fx:round(255*p{20,300}.b)]",
             "info:"});
    if (check.code == 127) GTEST_SKIP() << "no ImageMagick to read the screenshot";
    // 1600 x 600 holds the 1340-wide title fitted 600 high: bands of 172 pixels at the sides,
    // which carry on the title's sky above its ground.
    EXPECT_EQ(check.out, "1600 600 131,204,241") << "the left band";
}

}  // namespace
