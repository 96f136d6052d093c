// StartupTiming: how long the program takes to show its pictures, for bench/startup.
// With KNOTWORK_TIMING set (to anything but "" or "0") the program writes lines like
// these to stderr; without it nothing is measured or written.
//
//     timing: opened 31.0 ms after main
//     timing: launched 33.2 ms after main
//     timing: first frame presented 142.7 ms after main, at monotonic 5123.456789 s
//     timing: MainScene presented 142.7 ms after main
//     timing: LevelSelectScene presented 8.1 ms after the last input
//     timing: peak memory 143.2 MB (VmHWM)
//     timing: 160 frames in 9.2 s, 41 changes after a sleep, 0 shown late (worst 3.1 ms after due)
//
// "main" is a steady clock read as main's first statement (markMainStarted); the
// monotonic instant (the steady clock, CLOCK_MONOTONIC on Linux) lets a launcher
// measure from before exec. A
// screen counts as presented when the frame that first draws it has been swapped.
#pragma once

#include <chrono>
#include <string>

namespace knotwork {

class StartupTiming {
  public:
    using Clock = std::chrono::steady_clock;

    // Called first thing in main; later calls keep the first instant.
    static void markMainStarted();
    // Whether KNOTWORK_TIMING asks for the lines.
    [[nodiscard]] static bool requested();

    explicit StartupTiming(bool on) : on_(on) {}

    [[nodiscard]] bool isOn() const { return on_; }
    // "timing: WHAT N ms after main".
    void mark(const char* what) const;
    // After every frame: the running screen's name (its first layer's class), when
    // the frame was presented and when the last touch or key came (the epoch when
    // none has yet).
    void framePresented(const void* scene, const std::string& name, Clock::time_point presentedAt,
                        Clock::time_point lastInput);
    // The process's peak resident memory so far, from /proc/self/status.
    void peakMemory() const;

  private:
    bool on_ = false;
    bool firstDone_ = false;
    const void* scene_ = nullptr;
};

}  // namespace knotwork
