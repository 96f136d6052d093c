// SdlWindow: the game's resizable, HiDPI-aware window. Its size is in window points;
// drawing happens in drawable pixels (more of them on a HiDPI screen). It opens at the
// asked size, or smaller in the same proportions when the display has less room, and
// never gets smaller than kMinWidth x kMinHeight points.
#pragma once

#include <SDL.h>

#include <string>

#include "stage/math/Size.hpp"

namespace stage {

class SdlWindow {
  public:
    // Below this the 640-unit height turns unreadable: its smallest texts go under
    // 8 pixels and the buttons under a finger's width.
    static constexpr int kMinWidth = 640;
    static constexpr int kMinHeight = 360;

    SdlWindow() = default;
    ~SdlWindow();
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    // False and a log line when no window can be made. `opengl`: for a GL context of
    // the caller's own (SdlGlOutput).
    [[nodiscard]] bool open(const std::string& title, int width, int height, bool opengl = false);
    // The window size to open for `wanted` on a display with `usable` room (points).
    [[nodiscard]] static Size fitToDisplay(Size wanted, Size usable);
    void close();
    // The picture in `file` as the window's icon (the title bar, the task switcher).
    // False and a log line when it cannot be read; the window keeps the system's.
    bool setIcon(const std::string& file);

    [[nodiscard]] SDL_Window* sdlWindow() const { return window_; }
    [[nodiscard]] Uint32 id() const { return window_ ? SDL_GetWindowID(window_) : 0; }
    [[nodiscard]] Size sizeInPoints() const;
    void toggleFullScreen();
    [[nodiscard]] bool isFullScreen() const;

  private:
    SDL_Window* window_ = nullptr;
};

}  // namespace stage
