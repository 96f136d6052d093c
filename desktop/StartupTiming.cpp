/*
 * Writes startup figures to stderr, measured from a single instant that all StartupTiming objects
 * share. markMainStarted has to run before mark or framePresented, or their figures count from the
 * clock's epoch. The writing methods return at once when the object is off.
 */
#include "desktop/StartupTiming.hpp"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>

namespace knotwork {

namespace {

// The epoch value stands for "not set yet", which is how markMainStarted knows to keep the first
// instant.
StartupTiming::Clock::time_point& mainStart() {
    static StartupTiming::Clock::time_point start{};
    return start;
}

double msBetween(StartupTiming::Clock::time_point from, StartupTiming::Clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}

double msSince(StartupTiming::Clock::time_point from) {
    return msBetween(from, StartupTiming::Clock::now());
}

}  // namespace

void StartupTiming::markMainStarted() {
    if (mainStart() == Clock::time_point{}) mainStart() = Clock::now();
}

bool StartupTiming::requested() {
    const char* value = std::getenv("KNOTWORK_TIMING");
    // The null test comes first, since getenv returns null for an unset variable.
    return value && *value && std::strcmp(value, "0") != 0;
}

void StartupTiming::mark(const char* what) const {
    if (!on_) return;
    std::fprintf(stderr, "timing: %s %.1f ms after main\n", what, msSince(mainStart()));
}

void StartupTiming::framePresented(const void* scene, const std::string& name, Clock::time_point presentedAt,
                                   Clock::time_point lastInput) {
    // Only a change of scene is reported: frames from A, A, B, A give three lines. The pointer is
    // compared, never followed.
    if (!on_ || !scene || scene == scene_) return;
    scene_ = scene;
    const double afterMain = msBetween(mainStart(), presentedAt);
    if (!firstDone_) {
        firstDone_ = true;
        const double monotonic = std::chrono::duration<double>(presentedAt.time_since_epoch()).count();
        std::fprintf(stderr, "timing: first frame presented %.1f ms after main, at monotonic %.6f s\n",
                     afterMain, monotonic);
    }
    // Without any input yet, the time is given from main instead.
    if (lastInput == Clock::time_point{}) {
        std::fprintf(stderr, "timing: %s presented %.1f ms after main\n", name.c_str(), afterMain);
        return;
    }
    std::fprintf(stderr, "timing: %s presented %.1f ms after the last input\n", name.c_str(),
                 msBetween(lastInput, presentedAt));
}

void StartupTiming::peakMemory() const {
    if (!on_) return;
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // Searching back from position 0 can match only at the start of the line.
        if (line.rfind("VmHWM:", 0) == 0) {
            // Skips the six characters of "VmHWM:"; strtol passes over the blanks and stops before
            // the unit. 146637 kB prints as 143.2 MB.
            const long kb = std::strtol(line.c_str() + 6, nullptr, 10);
            std::fprintf(stderr, "timing: peak memory %.1f MB (VmHWM)\n", static_cast<double>(kb) / 1024);
            return;
        }
    }
}

}  // namespace knotwork
