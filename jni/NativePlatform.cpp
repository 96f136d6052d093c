/*
 * Answers the engine's platform calls from a stored folder, the JavaShell singleton and the POSIX
 * clocks.
 */
#include "NativePlatform.hpp"

#include <ctime>

#include "JavaShell.hpp"

void NativePlatform::setWritablePath(std::string path) {
    // "/a" is stored as "/a/", while "/a/" stays as it is.
    if (path.empty() || path.back() != '/') path += '/';
    writable_ = std::move(path);
}

void NativePlatform::messageBox(const std::string& text, const std::string& title) {
    JavaShell::shared().showMessageBox(title, text);
}

double NativePlatform::monotonicSeconds() const {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

stage::TimeOfDay NativePlatform::timeOfDay() const {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    // Integer division drops the part below a microsecond: 1999 ns gives 1.
    return {static_cast<std::int64_t>(now.tv_sec), static_cast<std::int64_t>(now.tv_nsec / 1000)};
}

stage::Language NativePlatform::languageOf(const std::string& code) {
    // Without a separator the search gives npos and substr keeps the whole code.
    const std::string base = code.substr(0, code.find_first_of("-_"));
    if (base == "zh") return stage::Language::Chinese;
    if (base == "en") return stage::Language::English;
    return stage::Language::Other;
}
