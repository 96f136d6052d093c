#include "stage/sdl/SdlWindow.hpp"

#include "stage/core/Log.hpp"

namespace stage {

SdlWindow::~SdlWindow() {
    close();
}

bool SdlWindow::open(const std::string& title, int width, int height, bool opengl) {
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN |
                         (opengl ? static_cast<Uint32>(SDL_WINDOW_OPENGL) : 0u);
    window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        log("window: cannot open a %dx%d window: %s", width, height, SDL_GetError());
        return false;
    }
    // Shrinking below this makes the 640-unit height unreadable.
    SDL_SetWindowMinimumSize(window_, 320, 160);
    return true;
}

void SdlWindow::close() {
    if (window_) SDL_DestroyWindow(window_);
    window_ = nullptr;
}

Size SdlWindow::sizeInPoints() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool SdlWindow::isFullScreen() const {
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::toggleFullScreen() {
    if (!window_) return;
    if (SDL_SetWindowFullscreen(window_, isFullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        log("window: cannot switch full screen: %s", SDL_GetError());
}

}  // namespace stage
