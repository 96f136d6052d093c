// EglContext: an OpenGL ES 2 context with no window, for the GL renderer's tests and
// benchmarks: Mesa's surfaceless platform (llvmpipe) when it is there, a pbuffer on
// the default display otherwise. The renderer draws into its own framebuffer, or, when
// a size is asked for, into a pbuffer of that size standing in for a phone's window.
//
//     EglContext egl;
//     if (!egl.open()) GTEST_SKIP() << egl.error();
//     egl.open(1340, 640);                      // framebuffer 0 is 1340 x 640
#pragma once

#include <string>

namespace gltest {

class EglContext {
  public:
    EglContext() = default;
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // Makes the context current; false with error() saying why. With a width and a
    // height its default framebuffer is a pbuffer of that size.
    [[nodiscard]] bool open(int width = 0, int height = 0);
    void close();
    [[nodiscard]] const std::string& error() const { return error_; }

  private:
    bool openOn(void* display, int pbufferWidth, int pbufferHeight);

    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    std::string error_;
};

}  // namespace gltest
