/*
 * Answers the game's questions about its surroundings with the browser's means: clocks, language,
 * save path and message cards.
 */
#include "web/WebPlatform.hpp"

#include <emscripten.h>

#include <chrono>

#include "stage/core/EventObserver.hpp"
#include "web/WebPage.hpp"

namespace knotwork::web {

WebPlatform::WebPlatform(stage::Language language, std::string writablePath)
    : language_(language), writable_(std::move(writablePath)) {
    // Guarantees a closing slash, so "/save" becomes "/save/"; an empty path becomes "/".
    if (writable_.empty() || writable_.back() != '/') writable_ += '/';
}

stage::Language WebPlatform::languageFromCode(const std::string& code) {
    // rfind from position 0 can match only at the start, so "zh-TW" is Chinese. Mixed case such as
    // "Zh" gives Other.
    auto starts = [&](const char* prefix) { return code.rfind(prefix, 0) == 0; };
    if (starts("zh") || starts("ZH")) return stage::Language::Chinese;
    if (starts("en") || starts("EN")) return stage::Language::English;
    return stage::Language::Other;
}

void WebPlatform::messageBox(const std::string& text, const std::string& title) {
    stage::eventObserver().messageBox(title, text);
    page::showMessage(title, text, language_ == stage::Language::Chinese ? "确定" : "OK");
}

double WebPlatform::monotonicSeconds() const {
    // performance.now(): milliseconds since the page opened, never going back.
    return emscripten_get_now() / 1000.0;
}

stage::TimeOfDay WebPlatform::timeOfDay() const {
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(
                            std::chrono::system_clock::now().time_since_epoch())
                            .count();
    // Splits one count into seconds and the rest: 1,500,000 microseconds give 1 and 500,000.
    return {micros / 1'000'000, micros % 1'000'000};
}

}  // namespace knotwork::web
