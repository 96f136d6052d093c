/*
 * Answers the game's questions about language, folders and time. Both clocks rest on
 * monotonicSeconds, so switching to the manual clock also moves the time of day.
 */
#include "stage/sdl/SdlPlatform.hpp"

#include <SDL.h>

#include <chrono>
#include <cstdlib>

#include "stage/core/EventObserver.hpp"

namespace stage {

SdlPlatform::SdlPlatform(Language language, std::string writablePath)
    : language_(language),
      writable_(std::move(writablePath)),
      boxes_(language),
      counterStart_(SDL_GetPerformanceCounter()),
      frequency_(static_cast<double>(SDL_GetPerformanceFrequency())) {
    // Callers can append a file name directly: "save" becomes "save/", and an empty path becomes
    // "/".
    if (writable_.empty() || writable_.back() != '/') writable_ += '/';
    wallStartMicros_ = std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::system_clock::now().time_since_epoch())
                           .count();
}

Language SdlPlatform::languageFromCode(const std::string& code) {
    // Searching backwards from position 0 can match only at the start, so this is a prefix test.
    auto starts = [&](const char* prefix) { return code.rfind(prefix, 0) == 0; };
    if (starts("zh") || starts("ZH")) return Language::Chinese;
    if (starts("en") || starts("EN")) return Language::English;
    return Language::Other;
}

std::string SdlPlatform::environmentLocale() {
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        // A variable that is set but empty counts as unset, and the next one is tried.
        if (value && *value) return value;
    }
    return "";
}

void SdlPlatform::messageBox(const std::string& text, const std::string& title) {
    eventObserver().messageBox(title, text);
    boxes_.show(title, text);
}

double SdlPlatform::monotonicSeconds() const {
    if (manual_) return manualNow_;
    return static_cast<double>(SDL_GetPerformanceCounter() - counterStart_) / frequency_;
}

TimeOfDay SdlPlatform::timeOfDay() const {
    // The wall clock at start plus the monotonic time since: no jumps, and headless
    // runs see their own (manual) time pass.
    const auto micros = wallStartMicros_ + static_cast<std::int64_t>(monotonicSeconds() * 1e6);
    // Whole seconds and the microseconds left over: 2,500,000 becomes 2 and 500,000.
    return {micros / 1'000'000, micros % 1'000'000};
}

}  // namespace stage
