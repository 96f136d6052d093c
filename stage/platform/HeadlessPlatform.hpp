// HeadlessPlatform: a Platform for tests and headless runs. Its clocks are manual
// (advance()), message boxes are recorded, and the language and writable folder
// are whatever the test sets.
#pragma once

#include <string>
#include <vector>

#include "stage/platform/Platform.hpp"

namespace stage {

class HeadlessPlatform : public Platform {
  public:
    struct Box {
        std::string text;
        std::string title;
    };

    [[nodiscard]] Language deviceLanguage() const override { return language_; }
    [[nodiscard]] std::string writablePath() const override { return writable_; }
    void messageBox(const std::string& text, const std::string& title) override;
    [[nodiscard]] double monotonicSeconds() const override { return clock_; }
    [[nodiscard]] TimeOfDay timeOfDay() const override;

    void setLanguage(Language l) { language_ = l; }
    // A trailing separator is added when missing.
    void setWritablePath(std::string path);
    // Moves both clocks on.
    void advance(double seconds) { clock_ += seconds; }
    void setWallClock(std::int64_t epochSeconds) { wallBase_ = epochSeconds; }

    [[nodiscard]] const std::vector<Box>& messageBoxes() const { return boxes_; }
    void clearMessageBoxes() { boxes_.clear(); }

  private:
    Language language_ = Language::English;
    std::string writable_ = "./";
    double clock_ = 0;
    std::int64_t wallBase_ = 1'800'000'000;
    std::vector<Box> boxes_;
};

}  // namespace stage
