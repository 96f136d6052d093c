// Platform: the services only the host can give: the device language, the
// writable folder, a non-blocking message box and the clocks.
#pragma once

#include <cstdint>
#include <string>

namespace stage {

enum class Language { Chinese, English, Other };

struct TimeOfDay {
    std::int64_t seconds = 0;       // since the epoch
    std::int64_t microseconds = 0;  // 0..999999
};

class Platform {
  public:
    virtual ~Platform() = default;

    [[nodiscard]] virtual Language deviceLanguage() const = 0;
    // Ends with a path separator: callers append a file name.
    [[nodiscard]] virtual std::string writablePath() const = 0;
    // Shown over the game, never blocking.
    virtual void messageBox(const std::string& text, const std::string& title) = 0;
    // Seconds from an arbitrary start, never going back.
    [[nodiscard]] virtual double monotonicSeconds() const = 0;
    // Wall-clock time with microseconds.
    [[nodiscard]] virtual TimeOfDay timeOfDay() const = 0;
};

}  // namespace stage
