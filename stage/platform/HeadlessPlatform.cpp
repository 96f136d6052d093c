/*
 * Records message boxes and derives the time of day from a manual clock.
 */
#include "stage/platform/HeadlessPlatform.hpp"

#include <cmath>

#include "stage/core/Log.hpp"

namespace stage {

void HeadlessPlatform::messageBox(const std::string& text, const std::string& title) {
    log("message box: [%s] %s", title.c_str(), text.c_str());
    boxes_.push_back({text, title});
}

TimeOfDay HeadlessPlatform::timeOfDay() const {
    // With clock_ at 2.25 this gives wallBase_ + 2 seconds and 250000 microseconds.
    const double whole = std::floor(clock_);
    return {wallBase_ + static_cast<std::int64_t>(whole), static_cast<std::int64_t>((clock_ - whole) * 1e6)};
}

void HeadlessPlatform::setWritablePath(std::string path) {
    if (path.empty() || path.back() != '/') path += '/';
    writable_ = std::move(path);
}

}  // namespace stage
