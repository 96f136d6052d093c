// The script runner against a recording host: what happens before which frame.
#include <gtest/gtest.h>

#include "desktop/ScriptRunner.hpp"

namespace {

using namespace knotwork;
using stage::TouchPhase;
using stage::Vec2;

// One call the host received. `points` stays empty for calls that are not touches, so a test must
// check `what` or the count before it indexes into it.
struct Call {
    int frame;
    std::string what;
    std::vector<stage::TouchDispatcher::Point> points;
};

// Writes each call down as text, stamped with the value of `frame` at that moment. The stamp is
// right only because `play` uses this same field as its loop counter, so it already names the
// frame about to run when the runner calls in.
class RecordingHost : public ScriptHost {
  public:
    void touches(TouchPhase phase, const std::vector<stage::TouchDispatcher::Point>& points) override {
        // Indexed by the numeric value of the phase, so the order here must match the order of the
        // enumerators in TouchPhase.
        const char* names[] = {"began", "moved", "ended", "cancelled"};
        calls.push_back({frame, names[static_cast<int>(phase)], points});
    }
    void key(stage::KeyAction a) override { add(a == stage::KeyAction::Back ? "back" : "menu"); }
    // Only x is kept, and `std::to_string` prints six decimals, so an x of 1 is recorded as "accel
    // 1.000000".
    void accel(double x, double, double) override { add("accel " + std::to_string(x)); }
    void shake(double) override { add("shake"); }
    void background() override { add("background"); }
    void foreground() override { add("foreground"); }
    void notify(const std::string& name, const std::string& arg) override {
        add("notify " + name + " " + arg);
    }
    void shot(const std::string& name) override { add("shot " + name); }
    void quit() override { add("quit"); }
    void add(const std::string& what) { calls.push_back({frame, what, {}}); }

    int frame = 0;
    std::vector<Call> calls;
};

// Plays `text` for `frames` frames (runner first, then the frame, as the program does).
std::vector<Call> play(const std::string& text, int frames) {
    const Script script = parseScript(text);
    EXPECT_EQ(script.errorLine, 0) << script.error;
    RecordingHost host;
    ScriptRunner runner(script.commands, host);
    // The time is divided out afresh for each frame instead of summed, so no rounding error builds
    // up: frame 30 is exactly 0.5 s. The loop keeps calling the runner after the script has quit,
    // which also checks that nothing more is sent then.
    for (host.frame = 0; host.frame < frames; ++host.frame) runner.beforeFrame(host.frame / 60.0);
    return host.calls;
}

TEST(ScriptRunner, TapIsDownOneFrameUp) {
    const auto calls = play("tap 10 20\nkey back\n", 5);
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].what, "began");
    EXPECT_EQ(calls[0].frame, 0);
    EXPECT_EQ(calls[1].what, "ended");
    EXPECT_EQ(calls[1].frame, 1);
    EXPECT_EQ(calls[1].points[0].location, Vec2(10, 20));
    EXPECT_EQ(calls[2].what, "back");
    EXPECT_EQ(calls[2].frame, 1);
    EXPECT_EQ(calls[3].what, "quit") << "the script's end quits";
}

TEST(ScriptRunner, WaitLetsItsSecondsOfFramesPass) {
    // Half a second at 60 frames a second is 30 frames, so the first key arrives in frame 30. The
    // last key stands after `quit` and must not arrive, which leaves three calls.
    const auto calls = play("wait 0.5\nkey menu\nwait 0\nkey back\nquit\nkey menu\n", 100);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[0].frame, 30);
    EXPECT_EQ(calls[1].what, "back");
    EXPECT_EQ(calls[1].frame, 30) << "a zero wait takes no frame";
    EXPECT_EQ(calls[2].what, "quit");
}

TEST(ScriptRunner, DragMovesOnceAFrameAndEndsOnItsEndPoint) {
    // 0.1 s is 6 frames: one began in frame 0, a move in each of frames 1 to 6, then the end and
    // the quit.
    const auto calls = play("drag 0 0 100 50 0.1\n", 20);
    ASSERT_EQ(calls.size(), 1u + 6 + 1 + 1);
    EXPECT_EQ(calls[0].what, "began");
    for (int i = 1; i <= 6; ++i) {
        EXPECT_EQ(calls[static_cast<std::size_t>(i)].what, "moved");
        EXPECT_EQ(calls[static_cast<std::size_t>(i)].frame, i);
    }
    // Index 3 is the third of six moves, so the finger is halfway between (0, 0) and (100, 50).
    EXPECT_EQ(calls[3].points[0].location, Vec2(50, 25));
    EXPECT_EQ(calls[6].points[0].location, Vec2(100, 50));
    EXPECT_EQ(calls[7].what, "ended");
    EXPECT_EQ(calls[7].frame, 6);
}

TEST(ScriptRunner, PinchMovesBothFingersInEveryEvent) {
    // The first finger goes from (0, 0) to (10, 0), the second from (100, 0) to (90, 0). 0.05 s
    // makes three moves, so index 3 is the last move and has to sit on both end points.
    const auto calls = play("pinch 0 0 10 0 100 0 90 0 0.05\n", 10);
    ASSERT_EQ(calls.size(), 1u + 3 + 1 + 1);
    // Stops before the sixth call, the quit, which carries no points.
    for (std::size_t i = 0; i < 5; ++i) {
        ASSERT_EQ(calls[i].points.size(), 2u) << calls[i].what;
        EXPECT_EQ(calls[i].points[0].id, 0);
        EXPECT_EQ(calls[i].points[1].id, 1);
    }
    EXPECT_EQ(calls[3].points[0].location, Vec2(10, 0));
    EXPECT_EQ(calls[3].points[1].location, Vec2(90, 0));
}

TEST(ScriptRunner, ShakeTakesItsTimeAndInstantCommandsDoNot) {
    const auto calls =
        play("shake 0.25\nbackground\nforeground\nnotify addScore 5\nshot a\naccel 1 0 0\n", 40);
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].what, "shake");
    EXPECT_EQ(calls[0].frame, 0);
    // 0.25 s is 15 frames. The five instant commands and the closing quit then all fall into frame
    // 15.
    for (std::size_t i = 1; i < calls.size(); ++i) EXPECT_EQ(calls[i].frame, 15) << calls[i].what;
    EXPECT_EQ(calls[3].what, "notify addScore 5");
}

}  // namespace
