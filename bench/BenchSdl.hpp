// BenchSdl: the SDL half the game benchmarks share: the quiet log installed, SDL's
// video on the offscreen driver (EGL on Mesa without an X server, unless the caller
// chose another) and SDL_image started, one hidden window; close() undoes it all in
// reverse, after the caller has dropped what drew into the window.
//
//     bench::SdlSession sdl;
//     if (std::string error = sdl.open("game_bench", 1340, 640, 0); !error.empty()) ...
//     renderer = stage::SdlRenderer::createForWindow(sdl.window(), false);
//     ... renderer.reset(); sdl.close();
#pragma once

#include <SDL.h>
#include <SDL_image.h>

#include <functional>
#include <string>

#include "BenchGame.hpp"
#include "stage/core/Log.hpp"

namespace bench {

class SdlSession {
  public:
    SdlSession() = default;
    SdlSession(const SdlSession&) = delete;
    SdlSession& operator=(const SdlSession&) = delete;
    ~SdlSession() { close(); }

    // Empty when the window is open; otherwise why not. `windowFlags` are added to
    // SDL_WINDOW_HIDDEN; `beforeWindow` runs once SDL's video is up (GL attributes).
    [[nodiscard]] std::string open(const char* title, int width, int height, Uint32 windowFlags,
                                   const std::function<void()>& beforeWindow = {}) {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        previousLog_ = stage::setLogSink(&log_);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::string("SDL cannot start: ") + SDL_GetError();
        started_ = true;
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        if (beforeWindow) beforeWindow();
        window_ = SDL_CreateWindow(title, 0, 0, width, height, SDL_WINDOW_HIDDEN | windowFlags);
        if (!window_) return std::string("no window: ") + SDL_GetError();
        return {};
    }

    void close() {
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        if (started_) {
            IMG_Quit();
            SDL_Quit();
            started_ = false;
        }
        if (previousLog_ != &log_) stage::setLogSink(previousLog_);
        previousLog_ = &log_;
    }

    [[nodiscard]] SDL_Window* window() const { return window_; }
    // The first sign of missing art, if any.
    [[nodiscard]] const std::string& missingArt() const { return log_.missing; }

  private:
    QuietLog log_;
    stage::LogSink* previousLog_ = &log_;
    bool started_ = false;
    SDL_Window* window_ = nullptr;
};

}  // namespace bench
