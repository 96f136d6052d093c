// SdlPlatform: the Platform of the desktop game. The language comes from a locale
// code ("zh_CN.UTF-8", "en", "fr"); the writable folder is given by the host; message
// boxes are SdlMessageBox boxes over the game (and reported to the event observer);
// the clocks run on SDL's performance counter, or on a manual clock that headless
// runs advance by exactly one frame at a time.
#pragma once

#include <cstdint>
#include <string>

#include "stage/platform/Platform.hpp"
#include "stage/sdl/SdlMessageBox.hpp"

namespace stage {

class SdlPlatform : public Platform {
  public:
    SdlPlatform(Language language, std::string writablePath);

    // "zh*" is Chinese, "en*" English, anything else (also "C") Other.
    [[nodiscard]] static Language languageFromCode(const std::string& code);
    // The locale the environment asks for: LC_ALL, then LC_MESSAGES, then LANG.
    [[nodiscard]] static std::string environmentLocale();

    [[nodiscard]] Language deviceLanguage() const override { return language_; }
    [[nodiscard]] std::string writablePath() const override { return writable_; }
    void messageBox(const std::string& text, const std::string& title) override;
    [[nodiscard]] double monotonicSeconds() const override;
    [[nodiscard]] TimeOfDay timeOfDay() const override;

    // Headless runs: time stands still until advanced.
    void useManualClock(bool on) { manual_ = on; }
    void setManualClock(double seconds) { manualNow_ = seconds; }

    [[nodiscard]] SdlMessageBox& messageBoxes() { return boxes_; }

  private:
    Language language_;
    std::string writable_;
    SdlMessageBox boxes_;
    std::uint64_t counterStart_;
    double frequency_;
    std::int64_t wallStartMicros_;
    bool manual_ = false;
    double manualNow_ = 0;
};

}  // namespace stage
