// GlxBoxPresenter: shows a few boxes of an SDL window's GL back buffer on the window
// without swapping (GLX_MESA_copy_sub_buffer), so the back buffer keeps its picture
// and a frame that changed a little costs the X server a little. Found at run time:
// only where SDL draws the window through GLX and the GLX in use offers the copy;
// elsewhere (EGL, Wayland, other systems) find() gives null and frames are swapped.
//
//     if (auto boxes = GlxBoxPresenter::find(window))   // its GL context current
//         boxes->present(x, y, width, height);              // after drawing, for each box
#pragma once

#include <SDL.h>

#include <memory>

namespace stage {

class GlxBoxPresenter {
  public:
    // Null where the window's current GL context is no GLX one or GLX cannot copy
    // boxes of the back buffer.
    static std::unique_ptr<GlxBoxPresenter> find(SDL_Window* window);
    ~GlxBoxPresenter();
    GlxBoxPresenter(const GlxBoxPresenter&) = delete;
    GlxBoxPresenter& operator=(const GlxBoxPresenter&) = delete;

    // Whether the window is now width x height pixels, as the frame drawn for it: when
    // it is not (resized, its events not yet seen), boxes counted from its bottom row
    // would land elsewhere or outside the back buffer, which the X server refuses by
    // ending the program; such a frame is swapped instead.
    [[nodiscard]] bool sized(int width, int height) const;
    // Copies a box (GL window pixels, y from the bottom row) of the back buffer to the
    // window, once what was drawn is done.
    void present(int x, int y, int width, int height);

  private:
    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width,
                                   int height);
    using GetGeometry = int (*)(void* display, unsigned long drawable, unsigned long* root, int* x, int* y,
                                unsigned* width, unsigned* height, unsigned* border, unsigned* depth);
    GlxBoxPresenter(void* library, void* xlib, void* display, unsigned long drawable, CopySubBuffer copy,
                    GetGeometry geometry)
        : library_(library),
          xlib_(xlib),
          display_(display),
          drawable_(drawable),
          copy_(copy),
          geometry_(geometry) {}

    void* library_;
    void* xlib_;
    void* display_;
    unsigned long drawable_;
    CopySubBuffer copy_;
    GetGeometry geometry_;
};

}  // namespace stage
