/*
 * Creates, sizes and destroys one SDL window, whose handle is null before open() succeeds and
 * after close(). The methods that need a window test the handle first, and without one they do
 * nothing or answer zero or false. Whether it is full screen is read from SDL's flags and not
 * stored here, so a toggle goes by what SDL reports.
 */
#include "stage/sdl/SdlWindow.hpp"

#include <algorithm>
#include <cmath>

#include <SDL_image.h>

#include "stage/core/Log.hpp"
#include "stage/resources/FileSystem.hpp"

namespace stage {

SdlWindow::~SdlWindow() {
    close();
}

// One factor for both sides keeps the proportions: 2000x1000 on a 1000x1000 display takes the
// smallest of 1, 0.45 and 0.9, giving 900x450. The 1 keeps spare room from enlarging the window.
Size SdlWindow::fitToDisplay(Size wanted, Size usable) {
    if (usable.width <= 0 || usable.height <= 0) return wanted;
    // The whole window on the screen, title bar included, in the asked proportions.
    const float room =
        std::min({1.0f, usable.width * 0.9f / wanted.width, usable.height * 0.9f / wanted.height});
    Size fitted{std::floor(wanted.width * room), std::floor(wanted.height * room)};
    // The minimum wins over the fit, so on a tiny display the proportions can change and the
    // window can exceed the room.
    fitted.width = std::max(fitted.width, static_cast<float>(kMinWidth));
    fitted.height = std::max(fitted.height, static_cast<float>(kMinHeight));
    return fitted;
}

bool SdlWindow::open(const std::string& title, int width, int height, bool opengl) {
    SDL_Rect usable{};
    // The dummy and offscreen drivers' made-up displays are no screens to fit (headless
    // runs and tests ask for exact sizes).
    const char* driver = SDL_GetCurrentVideoDriver();
    const bool realDisplay = driver && std::string(driver) != "dummy" && std::string(driver) != "offscreen";
    // Display 0 is measured; when SDL cannot tell its bounds, the asked size stands.
    if (realDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0) {
        const Size fitted = fitToDisplay({static_cast<float>(width), static_cast<float>(height)},
                                         {static_cast<float>(usable.w), static_cast<float>(usable.h)});
        width = static_cast<int>(fitted.width);
        height = static_cast<int>(fitted.height);
    }
    const Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_SHOWN |
                         (opengl ? static_cast<Uint32>(SDL_WINDOW_OPENGL) : 0u);
    window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
    if (!window_) {
        warn("window: cannot open a %dx%d window: %s", width, height, SDL_GetError());
        return false;
    }
    SDL_SetWindowMinimumSize(window_, kMinWidth, kMinHeight);
    return true;
}

bool SdlWindow::setIcon(const std::string& file) {
    if (!window_) return false;
    std::string why;
    if (!FileSystem::plainFileSize(file, FileLimits::kImage, &why)) {
        log("window: no icon from '%s': %s", file.c_str(), why.c_str());
        return false;
    }
    SDL_Surface* icon = IMG_Load(file.c_str());
    if (!icon) {
        log("window: no icon from '%s': %s", file.c_str(), IMG_GetError());
        return false;
    }
    SDL_SetWindowIcon(window_, icon);
    // SDL keeps its own copy of the icon, so the surface is freed here.
    SDL_FreeSurface(icon);
    return true;
}

void SdlWindow::close() {
    if (window_) SDL_DestroyWindow(window_);
    // With the handle null, a second close(), such as the destructor's, does nothing.
    window_ = nullptr;
}

Size SdlWindow::sizeInPoints() const {
    int w = 0, h = 0;
    if (window_) SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

bool SdlWindow::isFullScreen() const {
    // The mask shares a bit with SDL_WINDOW_FULLSCREEN, so either kind of full screen counts.
    return window_ && (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) != 0;
}

void SdlWindow::toggleFullScreen() {
    if (!window_) return;
    if (SDL_SetWindowFullscreen(window_, isFullScreen() ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP) != 0)
        warn("window: cannot switch full screen: %s", SDL_GetError());
}

}  // namespace stage
