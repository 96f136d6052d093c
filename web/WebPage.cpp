/*
 * Bridges C++ and the page's JavaScript. Each EM_JS body runs in the browser, and the functions in
 * the page namespace wrap them, turning strings into char pointers and integers into bools. Calls
 * that need the page's own script go through window.knotworkPage; where that object is absent they
 * do nothing, and closing a message reports that none was open.
 */
#include "web/WebPage.hpp"

#include <emscripten.h>

#include <cstdlib>
#include <memory>

// clang-format off
EM_JS(char*, knotwork_page_query, (), {
    return stringToNewUTF8(window.location.search || "");
});
// stringToNewUTF8 allocates the copy with malloc on the program's heap, so the caller must free
// it; taken() does. A missing language becomes an empty string, not the word "undefined".
EM_JS(char*, knotwork_page_language, (), {
    return stringToNewUTF8(navigator.language || "");
});
// The older window.orientation can be negative, giving -90 where the newer property says 270, so
// users of the angle must accept both forms.
EM_JS(int, knotwork_page_angle, (), {
    if (screen.orientation && typeof screen.orientation.angle === "number") return screen.orientation.angle;
    if (typeof window.orientation === "number") return window.orientation;
    return 0;
});
EM_JS(void, knotwork_page_full_screen, (), {
    if (window.knotworkPage) window.knotworkPage.toggleFullScreen();
});
// The texts are copied into JavaScript strings before the call returns, so the pointers need to
// last only that long.
EM_JS(void, knotwork_page_show_message, (const char* title, const char* text, const char* ok), {
    if (window.knotworkPage) window.knotworkPage.showMessage(UTF8ToString(title), UTF8ToString(text), UTF8ToString(ok));
});
EM_JS(int, knotwork_page_close_message, (), {
    return window.knotworkPage ? (window.knotworkPage.closeMessage() ? 1 : 0) : 0;
});
EM_JS(void, knotwork_page_store_saves, (), {
    if (window.knotworkPage) window.knotworkPage.storeSaves();
});
// The write finishes later: 1 means only that it was asked for, and a refusal after that is just
// logged on the console.
EM_JS(int, knotwork_page_copy_text, (const char* text), {
    if (!navigator.clipboard || !navigator.clipboard.writeText) return 0;
    navigator.clipboard.writeText(UTF8ToString(text)).catch(function(e) { console.log("clipboard: " + e); });
    return 1;
});
EM_JS(int, knotwork_page_open_link, (const char* url), {
    var opened = window.open(UTF8ToString(url), "_blank", "noopener");
    return opened === null ? 0 : 1;
});
EM_JS(void, knotwork_page_start_sound, (), {
    if (window.knotworkPage) window.knotworkPage.startSound();
});
EM_JS(void, knotwork_page_cannot_run, (), {
    if (window.knotworkPage) window.knotworkPage.cannotRun();
});
EM_JS(void, knotwork_page_first_frame, (), {
    if (window.knotworkPage) window.knotworkPage.firstFrame();
});
// clang-format on

namespace knotwork::web::page {

namespace {

// Takes ownership of a malloc'ed string: the unique_ptr frees it even if building the std::string
// throws, and null gives an empty string.
std::string taken(char* text) {
    const std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    return owned ? std::string(owned.get()) : std::string();
}

}  // namespace

std::string query() {
    return taken(knotwork_page_query());
}

std::string browserLanguage() {
    return taken(knotwork_page_language());
}

int orientationAngle() {
    return knotwork_page_angle();
}

void toggleFullScreen() {
    knotwork_page_full_screen();
}

void showMessage(const std::string& title, const std::string& text, const std::string& ok) {
    knotwork_page_show_message(title.c_str(), text.c_str(), ok.c_str());
}

bool closeMessage() {
    return knotwork_page_close_message() != 0;
}

void storeSaves() {
    knotwork_page_store_saves();
}

bool copyText(const std::string& text) {
    return knotwork_page_copy_text(text.c_str()) != 0;
}

bool openLink(const std::string& url) {
    return knotwork_page_open_link(url.c_str()) != 0;
}

void startSound() {
    knotwork_page_start_sound();
}

void cannotRun() {
    knotwork_page_cannot_run();
}

void firstFrame() {
    knotwork_page_first_frame();
}

}  // namespace knotwork::web::page
