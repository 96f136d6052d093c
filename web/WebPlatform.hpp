// WebPlatform: the stage::Platform of the browser game: the language the page chose,
// the save folder the page keeps in IndexedDB, message boxes as cards drawn by the
// page (reported to the event observer, as on the desktop), and the browser's clocks.
#pragma once

#include <string>

#include "stage/platform/Platform.hpp"

namespace knotwork::web {

class WebPlatform : public stage::Platform {
  public:
    WebPlatform(stage::Language language, std::string writablePath);

    // "zh*" Chinese, "en*" English, anything else Other (navigator.language's form).
    [[nodiscard]] static stage::Language languageFromCode(const std::string& code);

    [[nodiscard]] stage::Language deviceLanguage() const override { return language_; }
    [[nodiscard]] std::string writablePath() const override { return writable_; }
    void messageBox(const std::string& text, const std::string& title) override;
    [[nodiscard]] double monotonicSeconds() const override;
    [[nodiscard]] stage::TimeOfDay timeOfDay() const override;

  private:
    stage::Language language_;
    std::string writable_;
};

}  // namespace knotwork::web
