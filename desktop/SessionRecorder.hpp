// SessionRecorder: writes what a player does as a script (the --script format), so
// that a report of a fault is one file that plays the session again. Every input
// that reaches the game goes down with its time: touches and fingers (`down`,
// `move`, `up`, `cancel`), the accelerometer samples that keys, a gamepad or a
// sensor made (`accel`, when the reading changes), the back, menu and confirm keys,
// the shell's notifications, going to the background and back. Waits between them
// are whole frames of the run's clock. The first lines are comments that name the
// options to replay it with; each line is on disk as soon as it is written.
//
//     SessionRecorder recorder(file, {"--level 23", "--seed 7"});
//     host.setInputObserver(&recorder);
//     recorder.setClock([&] { return host.clock(); });
//     ... recorder.startAt(host.clock()) on the first frame ...
//     recorder.finish();   // the last wait and `quit`
#pragma once

#include <cstdio>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "stage/sdl/SdlApp.hpp"

namespace knotwork {

class SessionRecorder : public stage::SdlInputObserver {
  public:
    using Clock = std::function<double()>;

    // Writes to `out` (not closed here); `replayOptions` go into the header.
    SessionRecorder(std::FILE* out, const std::vector<std::string>& replayOptions, Clock clock);

    // Where the script's time begins (a script starts after the first frame).
    void startAt(double now);
    [[nodiscard]] bool started() const { return started_; }

    void touches(stage::TouchPhase phase, const std::vector<stage::TouchDispatcher::Point>& points) override;
    void key(stage::KeyAction action) override;
    void samples(const std::vector<stage::Acceleration>& delivered) override;
    void background() override;
    void foreground() override;
    void notification(const std::string& name, const std::string& argument);
    // The time since the last input, and `quit`.
    void finish();

  private:
    // A `wait` up to now when time has passed since the last line.
    void catchUp();
    void line(const std::string& text);

    std::FILE* out_;
    Clock clock_;
    bool started_ = false;
    bool finished_ = false;
    long long frame_ = 0;  // of the last line, counted from the start
    double origin_ = 0;
    // A phone lying still, face up: what a replay reads before any `accel`.
    stage::Acceleration reading_{0, 0, -1, 0};
};

}  // namespace knotwork
