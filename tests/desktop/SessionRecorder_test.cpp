// The session recorder writes a script the script reader takes: the replay options in
// its comment lines, whole frames of waiting, every finger, a reading only when it
// changes, the back, menu and confirm keys, notifications, and `quit` at the end.
#include "desktop/SessionRecorder.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "Subprocess.hpp"
#include "desktop/Script.hpp"

namespace {

using knotwork::SessionRecorder;
using stage::KeyAction;
using stage::TouchPhase;

TEST(SessionRecorder, WritesTheSessionAsAScriptThatPlaysAgain) {
    std::FILE* out = std::tmpfile();
    double now = 0.5;
    SessionRecorder recorder(out, {"--lang en", "--seed 7"}, [&] { return now; });
    recorder.touches(TouchPhase::Began, {{0, {1, 1}}});  // before the start: not the game's yet
    recorder.startAt(now);
    now += 10.0 / 60;
    recorder.touches(TouchPhase::Began, {{0, {100, 200}}, {1, {1240, 440}}});
    now += 1.0 / 60;
    recorder.touches(TouchPhase::Moved, {{0, {110.5f, 200}}});
    recorder.samples({{0, 0, -1, 0}});  // lying still, as a replay starts: nothing to write
    recorder.samples({{2, 0, -1, 0}, {-2, 0, -1, 0}});
    recorder.samples({{-2, 0, -1, 0}});
    recorder.key(KeyAction::Help);  // the desktop's own: nothing for the game
    recorder.key(KeyAction::Back);
    recorder.key(KeyAction::Confirm);
    recorder.notification("addScore", "30");
    now += 0.004;  // less than half a frame
    recorder.touches(TouchPhase::Ended, {{0, {110.5f, 200}}});
    recorder.background();
    now += 2;
    recorder.foreground();
    recorder.finish();
    recorder.key(KeyAction::Menu);  // after the end: nothing

    const std::string text = desktoptest::readAll(out);
    std::fclose(out);
    EXPECT_NE(text.find("#   knotwork --headless --script THIS_FILE --lang en --seed 7\n"), std::string::npos)
        << text;
    const std::string body = text.substr(text.find("\nwait") + 1);
    EXPECT_EQ(body,
              "wait 0.166667\n"
              "down 0 100.00 200.00\n"
              "down 1 1240.00 440.00\n"
              "wait 0.016667\n"
              "move 0 110.50 200.00\n"
              "accel -2.0000 0.0000 -1.0000\n"
              "key back\n"
              "key confirm\n"
              "notify addScore 30\n"
              "up 0 110.50 200.00\n"
              "background\n"
              "wait 2.000000\n"
              "foreground\n"
              "quit\n");
    const knotwork::Script script = knotwork::parseScript(text);
    EXPECT_EQ(script.errorLine, 0) << script.error;
    EXPECT_EQ(script.commands.size(), 14u);
}

}  // namespace
