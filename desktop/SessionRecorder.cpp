/*
 * Writes input events as lines of a script, timed by the run's clock. Events are ignored until
 * startAt sets the origin; after that each one recorded first calls catchUp, which writes a `wait`
 * for the frames gone by, and then adds its own line. All output goes through line(), which stops
 * writing once finish has added `quit`.
 */
#include "desktop/SessionRecorder.hpp"

#include <cmath>
#include <cstdarg>
#include <cstdio>

namespace knotwork {

namespace {

constexpr double kFramesPerSecond = 60;

std::string format(const char* pattern, ...) __attribute__((format(printf, 1, 2)));
// Cuts the text at 255 characters, which suits short lines of numbers; notification text is joined
// as strings instead.
std::string format(const char* pattern, ...) {
    char text[256];
    va_list args;
    va_start(args, pattern);
    std::vsnprintf(text, sizeof text, pattern, args);
    va_end(args);
    return text;
}

// The words must be ones parseScriptLine knows, or the recording cannot be played.
const char* phaseWord(stage::TouchPhase phase) {
    switch (phase) {
        case stage::TouchPhase::Began:
            return "down";
        case stage::TouchPhase::Moved:
            return "move";
        case stage::TouchPhase::Ended:
            return "up";
        case stage::TouchPhase::Cancelled:
            return "cancel";
    }
    return "cancel";
}

}  // namespace

SessionRecorder::SessionRecorder(std::FILE* out, const std::vector<std::string>& replayOptions, Clock clock)
    : out_(out), clock_(std::move(clock)) {
    // The header lines start with '#', so the parser skips them when the recording is played.
    line("# A session recorded by knotwork --record. Play it again with:");
    std::string command = "#   knotwork --headless --script THIS_FILE";
    for (const std::string& option : replayOptions) command += " " + option;
    line(command);
    line("# and a data folder holding what this one held when the session began (a fresh one");
    line("# for a session that began from nothing).");
}

void SessionRecorder::startAt(double now) {
    origin_ = now;
    started_ = true;
}

void SessionRecorder::line(const std::string& text) {
    if (!out_ || finished_) return;
    std::fputs(text.c_str(), out_);
    std::fputc('\n', out_);
    // Flushed line by line, so that a crash of the game loses none of the lines already written.
    std::fflush(out_);
}

void SessionRecorder::catchUp() {
    const double now = clock_ ? clock_() : origin_;
    // Rounded from the origin and not from the last event, so rounding errors do not add up. Input
    // at 0.51 s falls on frame 31 and writes a wait of 0.516667; input at 1 s falls on frame 60
    // and adds 29 frames, 0.483333. Events on the same frame get no wait between them.
    const long long frame = std::llround((now - origin_) * kFramesPerSecond);
    if (frame <= frame_) return;
    // Six decimals: a whole number of frames, whatever the replay's rounding.
    line(format("wait %.6f", static_cast<double>(frame - frame_) / kFramesPerSecond));
    frame_ = frame;
}

void SessionRecorder::touches(stage::TouchPhase phase,
                              const std::vector<stage::TouchDispatcher::Point>& points) {
    if (!started_) return;
    catchUp();
    // Fingers that moved together become separate lines with no wait between, which ScriptRunner
    // plays within one frame.
    for (const stage::TouchDispatcher::Point& p : points)
        line(format("%s %d %.2f %.2f", phaseWord(phase), p.id, p.location.x, p.location.y));
}

void SessionRecorder::key(stage::KeyAction action) {
    if (!started_) return;
    const char* name = action == stage::KeyAction::Back      ? "back"
                       : action == stage::KeyAction::Menu    ? "menu"
                       : action == stage::KeyAction::Confirm ? "confirm"
                                                             : nullptr;
    // Full screen and the key help change nothing in the game.
    if (!name) return;
    catchUp();
    line(std::string("key ") + name);
}

void SessionRecorder::samples(const std::vector<stage::Acceleration>& delivered) {
    if (!started_ || delivered.empty()) return;
    // Only the newest sample of a batch counts. It is compared as printed, so a change too small
    // for four decimals writes nothing and reading_ stays at the last value written.
    const stage::Acceleration& last = delivered.back();
    const std::string reading = format("accel %.4f %.4f %.4f", last.x, last.y, last.z);
    if (reading == format("accel %.4f %.4f %.4f", reading_.x, reading_.y, reading_.z)) return;
    reading_ = last;
    catchUp();
    line(reading);
}

void SessionRecorder::background() {
    if (!started_) return;
    catchUp();
    line("background");
}

void SessionRecorder::foreground() {
    if (!started_) return;
    catchUp();
    line("foreground");
}

void SessionRecorder::notification(const std::string& name, const std::string& argument) {
    if (!started_) return;
    catchUp();
    line(argument.empty() ? "notify " + name : "notify " + name + " " + argument);
}

void SessionRecorder::finish() {
    if (finished_) return;
    if (started_) catchUp();
    line("quit");
    // Set after the last line, because line() refuses to write once it is true.
    finished_ = true;
}

}  // namespace knotwork
