/*
 * Brings up an EGL display, config, context and optional pbuffer in that order, and tears them
 * down again. open() picks a display and hands it to openOn(), which stores each handle as soon as
 * it exists, so that close() can undo a setup that stopped at any step. A failed step leaves its
 * message in error_, which close() does not touch.
 */
#include "EglContext.hpp"

#include <EGL/egl.h>
#include <EGL/eglext.h>

#include <cstdio>

namespace gltest {

namespace {

// eglGetError() reports on the latest EGL call of this thread and resets it, so this must run
// before close(), whose own EGL calls would replace the code.
std::string eglError(const char* what) {
    char text[96];
    std::snprintf(text, sizeof text, "%s (EGL error 0x%04x)", what, static_cast<unsigned>(eglGetError()));
    return text;
}

}  // namespace

EglContext::~EglContext() {
    close();
}

bool EglContext::open(int width, int height) {
    close();
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay) {
        // The sizes go through unchanged here: 0 x 0 gives a context with no surface at all.
        EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
        if (display != EGL_NO_DISPLAY && openOn(display, width, height)) return true;
    }
    EGLDisplay display = eglGetDisplay(EGL_DEFAULT_DISPLAY);
    // Each missing dimension becomes 16, so this path always makes a pbuffer: open(640, 0) gets
    // 640 x 16.
    if (display != EGL_NO_DISPLAY && openOn(display, width > 0 ? width : 16, height > 0 ? height : 16))
        return true;
    // A message from openOn() says more, so it is kept.
    if (error_.empty()) error_ = "no EGL display";
    return false;
}

bool EglContext::openOn(void* displayHandle, int pbufferWidth, int pbufferHeight) {
    auto display = static_cast<EGLDisplay>(displayHandle);
    const bool pbuffer = pbufferWidth > 0 && pbufferHeight > 0;
    EGLint major = 0, minor = 0;
    if (!eglInitialize(display, &major, &minor)) {
        error_ = eglError("eglInitialize failed");
        return false;
    }
    // Set only once the display is initialised, since close() takes a non-null display_ as its cue
    // to terminate it.
    display_ = display;
    // A surface type mask of 0 asks for no surface support, so configs without pbuffers match too.
    const EGLint configAttributes[] = {EGL_SURFACE_TYPE,
                                       pbuffer ? EGL_PBUFFER_BIT : 0,
                                       EGL_RENDERABLE_TYPE,
                                       EGL_OPENGL_ES2_BIT,
                                       EGL_RED_SIZE,
                                       8,
                                       EGL_GREEN_SIZE,
                                       8,
                                       EGL_BLUE_SIZE,
                                       8,
                                       EGL_ALPHA_SIZE,
                                       8,
                                       EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    if (!eglChooseConfig(display, configAttributes, &config, 1, &found) || found < 1) {
        error_ = eglError("no ES 2 configuration");
        close();
        return false;
    }
    eglBindAPI(EGL_OPENGL_ES_API);
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    context_ = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context_ == EGL_NO_CONTEXT) {
        context_ = nullptr;
        error_ = eglError("cannot create an ES 2 context");
        close();
        return false;
    }
    EGLSurface surface = EGL_NO_SURFACE;
    if (pbuffer) {
        const EGLint surfaceAttributes[] = {EGL_WIDTH, pbufferWidth, EGL_HEIGHT, pbufferHeight, EGL_NONE};
        surface = eglCreatePbufferSurface(display, config, surfaceAttributes);
        if (surface == EGL_NO_SURFACE) {
            error_ = eglError("cannot create a pbuffer");
            close();
            return false;
        }
        surface_ = surface;
    }
    if (!eglMakeCurrent(display, surface, surface, static_cast<EGLContext>(context_))) {
        error_ = eglError("cannot make the context current");
        close();
        return false;
    }
    error_.clear();
    return true;
}

void EglContext::close() {
    if (!display_) return;
    auto display = static_cast<EGLDisplay>(display_);
    // A context or surface that is still current is only marked for deletion, so both are released
    // first.
    eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
    if (surface_) eglDestroySurface(display, static_cast<EGLSurface>(surface_));
    if (context_) eglDestroyContext(display, static_cast<EGLContext>(context_));
    eglTerminate(display);
    display_ = context_ = surface_ = nullptr;
}

}  // namespace gltest
