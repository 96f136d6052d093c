// SdlGlOutput: the GL renderer on an SDL window: an OpenGL ES 2 context made by SDL
// (so SDL knows which context is current when another renderer shares the process),
// SDL_image and SDL_ttf behind the renderer's pixel interfaces, and a swap after each
// frame (or, where GLX can, a copy of the boxes a frame changed). The window must have been made with
// SDL_WINDOW_OPENGL after requestEs2Attributes().
//
//     SdlGlOutput::requestEs2Attributes();
//     window.open("Knotwork", 1340, 640, /*opengl*/ true);
//     auto out = SdlGlOutput::create(window.sdlWindow(), /*vsync*/ true);
//     Director::shared().setRenderer(&out->renderer());
#pragma once

#include <SDL.h>

#include <memory>

#include "stage/gl/GlRenderer.hpp"
#include "stage/sdl/GlxBoxPresenter.hpp"
#include "stage/sdl/SdlGlyphRasterizer.hpp"
#include "stage/sdl/SdlImageDecoder.hpp"

namespace stage {

class SdlGlOutput {
  public:
    // Asks SDL for OpenGL ES 2 contexts; call before the window is made.
    static void requestEs2Attributes();
    // Null and a log line when no ES 2 context (or no working renderer) can be made.
    static std::unique_ptr<SdlGlOutput> create(SDL_Window* window, bool vsync);
    ~SdlGlOutput();
    SdlGlOutput(const SdlGlOutput&) = delete;
    SdlGlOutput& operator=(const SdlGlOutput&) = delete;

    [[nodiscard]] GlRenderer& renderer() { return *renderer_; }
    // Makes this output's context current (another renderer in the process may have
    // taken it) and sizes the renderer to the window's drawable.
    void activate();
    [[nodiscard]] Size outputSize() const;
    [[nodiscard]] std::string rendererName() const;
    // Whether frames that change little are shown as their changed boxes, without a
    // swap (GlxBoxPresenter), rather than through a canvas copied whole.
    [[nodiscard]] bool presentsBoxes() const { return boxes_ != nullptr; }

  private:
    SdlGlOutput(SDL_Window* window, SDL_GLContext context);

    SDL_Window* window_;
    SDL_GLContext context_;
    SdlImageDecoder images_;
    SdlGlyphRasterizer glyphs_;
    std::unique_ptr<GlRenderer> renderer_;
    std::unique_ptr<GlxBoxPresenter> boxes_;
};

}  // namespace stage
