// SdlCanvas: what keeps the frame on screen for SDL's renderer to redraw only the
// boxes that changed. A window's back buffer holds nothing sure after a present, so
// the canvas is a render target the window's size that keeps the picture and is
// copied to the window whole before each present; where GLX can show boxes of the
// back buffer (GlxBoxPresenter), the back buffer itself keeps it: it is drawn into,
// never swapped, and only the changed boxes are shown.
//
//     SDL_Texture* target = nullptr;
//     if (canvas.takes(boxes, output, &target)) { ...draw into target (null: the window)... }
//     if (target) canvas.copyToWindow();
//     canvas.present(small ? &boxes : nullptr);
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
    // Whether a frame whose changes lie in `boxes` is drawn into what keeps the shown
    // frame (forChanges): `*target` is the canvas, or null where the window's back
    // buffer keeps it.
    bool takes(const std::vector<SDL_Rect>& boxes, Size output, SDL_Texture** target);
    // Shows the frame drawn: the changed boxes where the back buffer keeps the
    // picture and `changed` is given, else the whole back buffer (a swap).
    void present(const std::vector<SDL_Rect>* changed);
    // From now on the window's back buffer keeps the picture, shown box by box.
    void setBoxPresenter(std::unique_ptr<GlxBoxPresenter> boxes);
    [[nodiscard]] bool presentsBoxes() const { return boxes_ != nullptr; }
    // The boxes cut to the canvas, those outside it left out.
    [[nodiscard]] std::vector<SDL_Rect> within(const std::vector<SDL_Rect>& boxes) const;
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
