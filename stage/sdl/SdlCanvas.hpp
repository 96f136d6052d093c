// SdlCanvas: what keeps the frame on screen for SDL's renderer to redraw only the
// boxes that changed. A window's back buffer holds nothing sure after a present, so
// the canvas is a render target the window's size that keeps the picture and is
// copied to the window whole before each present; where GLX can show boxes of the
// back buffer (GlxBoxPresenter), the back buffer itself keeps it: it is drawn into,
// never swapped, and only the changed boxes are shown.
//
//     if (SDL_Texture* canvas = canvas.ensure(w, h)) { ...draw into it...; canvas.copyToWindow(); }
//     if (canvas.presentsBoxes()) { ...draw into the window...; canvas.showBoxes(boxes, output); }
#pragma once

#include <SDL.h>

#include <memory>
#include <vector>

#include "stage/math/Size.hpp"
#include "stage/sdl/GlxBoxPresenter.hpp"

namespace stage {

class SdlCanvas {
  public:
    explicit SdlCanvas(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~SdlCanvas() { release(); }
    SdlCanvas(const SdlCanvas&) = delete;
    SdlCanvas& operator=(const SdlCanvas&) = delete;

    // The canvas for an output of w x h pixels, made anew (holding nothing) when the
    // size changes; null where the renderer has no render targets.
    SDL_Texture* ensure(int width, int height);
    // The canvas for a frame whose changes lie in `boxes`, when they cover at most half
    // of the output; null when they cover more (a frame drawn straight to the window
    // costs less than one drawn and copied).
    SDL_Texture* forChanges(const std::vector<SDL_Rect>& boxes, Size output);
    // From now on the window's back buffer keeps the picture (no canvas is made),
    // shown box by box.
    void setBoxPresenter(std::unique_ptr<GlxBoxPresenter> boxes);
    [[nodiscard]] bool presentsBoxes() const { return boxes_ != nullptr; }
    // Shows the boxes (cut to the output) of the frame drawn into the window's back
    // buffer; false, showing nothing, when the window is no longer the output's size
    // (then swap).
    bool showBoxes(const std::vector<SDL_Rect>& boxes, Size output);
    // The boxes cut to the canvas, those outside it left out.
    [[nodiscard]] std::vector<SDL_Rect> within(const std::vector<SDL_Rect>& boxes) const {
        return within(boxes, {static_cast<float>(width_), static_cast<float>(height_)});
    }
    // The boxes cut to an output of this size.
    [[nodiscard]] static std::vector<SDL_Rect> within(const std::vector<SDL_Rect>& boxes, Size output);
    // Whether changes in `boxes` cover at most half of the output: redrawn only there,
    // they cost less than a whole frame.
    [[nodiscard]] static bool smallChange(const std::vector<SDL_Rect>& boxes, Size output);
    // Whether the canvas holds the frame on screen (set after each frame).
    [[nodiscard]] bool holdsShown() const { return holdsShown_; }
    void setHoldsShown(bool on) { holdsShown_ = on; }
    // The canvas, pixel for pixel, onto the window.
    void copyToWindow();
    void release();

  private:
    SDL_Renderer* renderer_;
    SDL_Texture* texture_ = nullptr;
    int width_ = 0, height_ = 0;
    bool holdsShown_ = false;
    bool refused_ = false;  // the renderer cannot draw into textures
    std::unique_ptr<GlxBoxPresenter> boxes_;
};

}  // namespace stage
