#include "stage/sdl/GlxBoxPresenter.hpp"

#include <SDL_syswm.h>

#include <cstring>

namespace stage {

#if defined(SDL_VIDEO_DRIVER_X11) && !defined(__EMSCRIPTEN__) && !defined(__ANDROID__)

namespace {

// GLX's own entry points, taken from the library SDL loaded for the window (no link
// to it: a machine without GLX still runs the program, drawing through EGL or SDL).
using GetCurrentDrawable = unsigned long (*)();
using QueryExtensionsString = const char* (*)(void* display, int screen);
using GetProcAddress = void* (*)(const unsigned char* name);

bool offers(const char* extensions, const char* name) {
    const std::size_t n = std::strlen(name);
    for (const char* at = extensions; at && (at = std::strstr(at, name)) != nullptr; at += n)
        if ((at == extensions || at[-1] == ' ') && (at[n] == ' ' || at[n] == '\0')) return true;
    return false;
}

}  // namespace

std::unique_ptr<GlxBoxPresenter> GlxBoxPresenter::find(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return nullptr;
    // Already loaded by SDL when it draws through GLX; loading it here when it draws
    // through EGL only finds that no GLX drawable is current.
    void* library = SDL_LoadObject("libGL.so.1");
    if (!library) return nullptr;
    const auto current =
        reinterpret_cast<GetCurrentDrawable>(SDL_LoadFunction(library, "glXGetCurrentDrawable"));
    const auto query =
        reinterpret_cast<QueryExtensionsString>(SDL_LoadFunction(library, "glXQueryExtensionsString"));
    const auto address = reinterpret_cast<GetProcAddress>(SDL_LoadFunction(library, "glXGetProcAddressARB"));
    Display* display = info.info.x11.display;
    CopySubBuffer copy = nullptr;
    if (current && query && address && current() == info.info.x11.window &&
        offers(query(display, DefaultScreen(display)), "GLX_MESA_copy_sub_buffer"))
        copy = reinterpret_cast<CopySubBuffer>(
            address(reinterpret_cast<const unsigned char*>("glXCopySubBufferMESA")));
    // Xlib as SDL loaded it, for the window's size as the X server has it.
    void* xlib = copy ? SDL_LoadObject("libX11.so.6") : nullptr;
    const auto geometry =
        xlib ? reinterpret_cast<GetGeometry>(SDL_LoadFunction(xlib, "XGetGeometry")) : nullptr;
    if (!geometry) {
        if (xlib) SDL_UnloadObject(xlib);
        SDL_UnloadObject(library);
        return nullptr;
    }
    return std::unique_ptr<GlxBoxPresenter>(
        new GlxBoxPresenter(library, xlib, display, info.info.x11.window, copy, geometry));
}

#else

std::unique_ptr<GlxBoxPresenter> GlxBoxPresenter::find(SDL_Window*) {
    return nullptr;
}

#endif

GlxBoxPresenter::~GlxBoxPresenter() {
    if (xlib_) SDL_UnloadObject(xlib_);
    if (library_) SDL_UnloadObject(library_);
}

bool GlxBoxPresenter::sized(int width, int height) const {
    unsigned long root = 0;
    int x = 0, y = 0;
    unsigned w = 0, h = 0, border = 0, depth = 0;
    return geometry_(display_, drawable_, &root, &x, &y, &w, &h, &border, &depth) != 0 &&
           static_cast<int>(w) == width && static_cast<int>(h) == height;
}

void GlxBoxPresenter::present(int x, int y, int width, int height) {
    copy_(display_, drawable_, x, y, width, height);
}

}  // namespace stage
