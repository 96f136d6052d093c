// NativePlatform: the stage::Platform of the phone build: the language and the
// writable folder the shell reported, message boxes through the shell, and the
// system clocks.
#pragma once

#include <string>

#include "stage/platform/Platform.hpp"

class NativePlatform : public stage::Platform {
  public:
    void setLanguage(stage::Language language) { language_ = language; }
    void setWritablePath(std::string path);

    [[nodiscard]] stage::Language deviceLanguage() const override { return language_; }
    [[nodiscard]] std::string writablePath() const override { return writable_; }
    void messageBox(const std::string& text, const std::string& title) override;
    [[nodiscard]] double monotonicSeconds() const override;
    [[nodiscard]] stage::TimeOfDay timeOfDay() const override;

    // The shell's language code ("zh", "en", "fr", also "zh-CN", "zh_TW").
    [[nodiscard]] static stage::Language languageOf(const std::string& code);

  private:
    stage::Language language_ = stage::Language::English;
    std::string writable_ = "./";
};
