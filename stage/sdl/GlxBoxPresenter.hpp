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

    // Copies a box (GL window pixels, y from the bottom row) of the back buffer to the
    // window, once what was drawn is done.
    void present(int x, int y, int width, int height);

  private:
    using CopySubBuffer = void (*)(void* display, unsigned long drawable, int x, int y, int width,
                                   int height);
    GlxBoxPresenter(void* library, void* display, unsigned long drawable, CopySubBuffer copy)
        : library_(library), display_(display), drawable_(drawable), copy_(copy) {}

    void* library_;
    void* display_;
    unsigned long drawable_;
    CopySubBuffer copy_;
};

}  // namespace stage
