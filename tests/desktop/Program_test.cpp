// The real `knotwork` program: a scripted headless run and its trace, exit codes for
// bad input, and a real window under Xvfb.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>

#include "Subprocess.hpp"
#include "stage/sdl/SdlRenderer.hpp"

namespace {

using namespace desktoptest;

const std::string kProgram = KNOTWORK_PROGRAM;
const std::string kData = DESKTOP_TEST_DATA;

std::string script(const std::string& name) {
    return kData + "/" + name;
}

TEST(Program, TappingTheDemoButtonsIsTraced) {
    const std::string dir = freshFolder("tap_hello");
    const Result r =
        run({kProgram, "--demo", "--headless", "--lang", "en", "--script", script("tap_hello.script"),
             "--trace", dir + "/trace.jsonl", "--data-dir", dir + "/data"});
    ASSERT_EQ(r.code, 0) << r.err;
    // The script starts after the first frame (t = 1/60): the tap's up at 2/60 fires Hello; OK closes the
    // box at 9/60; Again fires at 16/60 and its new scene enters on the next frame.
    const bool click = std::filesystem::exists(std::string(KNOTWORK_RESOURCES) + "/common_click.mp3");
    std::vector<std::string> expected = {R"j({"t":0.000,"ev":"scene","name":"DemoLayer"})j"};
    if (click) expected.push_back(R"j({"t":0.033,"ev":"sound","file":"common_click.mp3","loop":false})j");
    expected.push_back(R"j({"t":0.033,"ev":"log","text":"demo: hello pressed (1)"})j");
    expected.push_back(R"j({"t":0.033,"ev":"msgbox","title":"Knotwork","text":"The button works."})j");
    if (click) expected.push_back(R"j({"t":0.267,"ev":"sound","file":"common_click.mp3","loop":false})j");
    expected.push_back(R"j({"t":0.267,"ev":"log","text":"demo: again pressed"})j");
    expected.push_back(R"j({"t":0.267,"ev":"scene","name":"DemoLayer"})j");
    expected.push_back(R"j({"t":0.383,"ev":"quit"})j");
    std::vector<std::string> lines = readLines(dir + "/trace.jsonl");
    if (!click) {
        // Without the built sounds the player says so once.
        ASSERT_FALSE(lines.empty());
        std::erase_if(lines,
                      [](const std::string& l) { return l.find("no sound file") != std::string::npos; });
    }
    EXPECT_EQ(lines, expected);
}

TEST(Program, TappingBesideTheButtonTracesNoPress) {
    const std::string dir = freshFolder("tap_beside");
    std::FILE* f = std::fopen((dir + "/s.script").c_str(), "w");
    std::fputs("tap 540 390\nwait 0.1\n", f);
    std::fclose(f);
    const Result r = run({kProgram, "--demo", "--headless", "--script", dir + "/s.script", "--trace",
                          dir + "/trace.jsonl", "--data-dir", dir + "/data"});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string trace = readFile(dir + "/trace.jsonl");
    EXPECT_EQ(trace.find("pressed"), std::string::npos) << trace;
    EXPECT_EQ(trace.find("msgbox"), std::string::npos) << trace;
}

TEST(Program, ScreenshotsOfAScriptedRun) {
    const std::string dir = freshFolder("tour");
    const Result r =
        run({kProgram, "--demo", "--headless", "--lang", "zh", "--script", script("demo_tour.script"),
             "--trace", dir + "/trace.jsonl", "--screenshots", dir + "/shots", "--data-dir", dir + "/data"});
    ASSERT_EQ(r.code, 0) << r.err;
    for (const char* shot : {"start.png", "message.png", "again.png"})
        EXPECT_TRUE(std::filesystem::exists(dir + "/shots/" + shot)) << shot;
    const auto lines = readLines(dir + "/trace.jsonl");
    ASSERT_FALSE(lines.empty());
    EXPECT_NE(lines.back().find(R"j("ev":"quit")j"), std::string::npos);
    const std::string trace = readFile(dir + "/trace.jsonl");
    EXPECT_NE(trace.find(R"j("title":"Knotwork","text":"按钮可以用了。")j"), std::string::npos) << trace;
    EXPECT_NE(trace.find("demo: background"), std::string::npos);
    EXPECT_NE(trace.find("demo: back key, bye"), std::string::npos);
    EXPECT_NE(trace.find("addMoreVersion(Knotwork 2|https://example.com/#top)"), std::string::npos);
}

TEST(Program, BadInputExitsWithTwoAndSaysWhy) {
    const std::string dir = freshFolder("bad");
    std::FILE* f = std::fopen((dir + "/bad.script").c_str(), "w");
    std::fputs("wait 0.1\n# fine so far\ntap 10\n", f);
    std::fclose(f);
    const std::pair<std::vector<std::string>, std::string> cases[] = {
        {{"--no-such-option"}, "unknown option '--no-such-option'"},
        {{"--size", "big"}, "--size wants WxH"},
        {{"--script", dir + "/missing.script"}, "cannot read the script"},
        {{"--headless", "--script", dir + "/bad.script"}, "bad.script:3: tap wants X Y"},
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

TEST(Program, HelpListsTheOptionsAndTheKeys) {
    const Result r = run({kProgram, "--help"});
    EXPECT_EQ(r.code, 0);
    for (const char* part : {"--headless", "--screenshots DIR", "pinch", "F11", "返回键", "shake the device"})
        EXPECT_NE(r.out.find(part), std::string::npos) << part;
    const Result v = run({kProgram, "--version"});
    EXPECT_EQ(v.code, 0);
    EXPECT_EQ(v.out.rfind("knotwork ", 0), 0u) << v.out;
}

// Starts Xvfb on a display it picks itself (-displayfd); stops it at the end.
class Xvfb {
  public:
    Xvfb() {
        if (::access("/usr/bin/Xvfb", X_OK) != 0) return;
        int fds[2];
        if (::pipe(fds) != 0) return;
        pid_ = ::fork();
        if (pid_ == 0) {
            ::close(fds[0]);
            const int null = ::open("/dev/null", O_WRONLY);
            ::dup2(null, 1);
            ::dup2(null, 2);
            const std::string fd = std::to_string(fds[1]);
            ::execl("/usr/bin/Xvfb", "Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1600x900x24",
                    "-nolisten", "tcp", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        // Xvfb writes the display number once it accepts clients (a blocking read, no polling).
        char buf[32] = {};
        const ssize_t n = ::read(fds[0], buf, sizeof buf - 1);
        ::close(fds[0]);
        if (n > 0)
            display_ = ":" + std::string(buf, static_cast<std::size_t>(n - (buf[n - 1] == '\n' ? 1 : 0)));
    }
    ~Xvfb() {
        if (pid_ > 0) {
            ::kill(pid_, SIGTERM);
            ::waitpid(pid_, nullptr, 0);
        }
    }
    [[nodiscard]] const std::string& display() const { return display_; }

  private:
    pid_t pid_ = -1;
    std::string display_;
};

TEST(Program, RealWindowUnderXvfbDrawsAFrameAndTakesAScreenshot) {
    Xvfb x;
    if (x.display().empty()) GTEST_SKIP() << "no Xvfb on this machine (install xvfb)";
    const std::string dir = freshFolder("window");
    std::FILE* f = std::fopen((dir + "/s.script").c_str(), "w");
    std::fputs("wait 0.3\nshot window\nquit\n", f);
    std::fclose(f);
    // X11 and Mesa keep allocations LeakSanitizer cannot attribute; this test is about the window.
    const Result r = run({kProgram, "--demo", "--lang", "en", "--script", dir + "/s.script", "--screenshots",
                          dir, "--trace", dir + "/trace.jsonl", "--data-dir", dir + "/data"},
                         {"DISPLAY=" + x.display(), "SDL_VIDEODRIVER=x11", "ASAN_OPTIONS=detect_leaks=0"});
    ASSERT_EQ(r.code, 0) << r.err;
    const std::string shot = dir + "/window.png";
    ASSERT_TRUE(std::filesystem::exists(shot)) << r.err;
    // The window's own pixels: the demo's sky at the top, the brown title in the middle.
    const Result check =
        run({"/usr/bin/convert", shot, "-format", "%w %h %[pixel:p{20,20}] %[pixel:p{670,170}]", "info:"});
    if (check.code == 127) GTEST_SKIP() << "no ImageMagick to read the screenshot";
    EXPECT_EQ(check.out.rfind("1340 640 ", 0), 0u) << check.out;
    EXPECT_EQ(check.out.find("srgb(0,0,0)"), std::string::npos) << "the frame is not black: " << check.out;
    EXPECT_NE(readFile(dir + "/trace.jsonl").find(R"j("ev":"scene","name":"DemoLayer")j"), std::string::npos);
}

}  // namespace
