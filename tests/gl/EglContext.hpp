// EglContext: an OpenGL ES 2 context with no window, for the GL renderer's tests and
// benchmarks: Mesa's surfaceless platform (llvmpipe) when it is there, a pbuffer on
// the default display otherwise. The renderer draws into its own framebuffer.
//
//     EglContext egl;
//     if (!egl.open()) GTEST_SKIP() << egl.error();
#pragma once

#include <string>

namespace gltest {

class EglContext {
  public:
    EglContext() = default;
    ~EglContext();
    EglContext(const EglContext&) = delete;
    EglContext& operator=(const EglContext&) = delete;

    // Makes the context current; false with error() saying why.
    [[nodiscard]] bool open();
    void close();
    [[nodiscard]] const std::string& error() const { return error_; }

  private:
    bool openOn(void* display, bool pbuffer);

    void* display_ = nullptr;
    void* context_ = nullptr;
    void* surface_ = nullptr;
    std::string error_;
};

}  // namespace gltest
