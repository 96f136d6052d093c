// Both renderers in a real window under Xvfb, as the desktop sets them up: where GLX
// can copy boxes of the back buffer to the window, frames that change little are shown
// that way, and what the X server then holds for the window (read back from it, not
// from GL) is, frame after frame, exactly what a window whose every frame is drawn
// whole and swapped holds. (Leak checking is off: Mesa's drivers are dlclosed with
// allocations LeakSanitizer cannot name.)
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "ReferenceScene.hpp"
#include "Subprocess.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/sdl/GlxBoxPresenter.hpp"
#include "stage/sdl/SdlGlOutput.hpp"
#include "stage/sdl/SdlRenderer.hpp"

// Xlib's macros (None, Bool, Status) would break the headers above, so it comes last.
#include <SDL_syswm.h>
#include <X11/Xutil.h>

extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {

constexpr int kWidth = 1340, kHeight = 640;

// The window's pixels as the X server holds them, RGB.
std::vector<std::uint8_t> windowPixels(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    Display* display = info.info.x11.display;
    XImage* image = XGetImage(display, info.info.x11.window, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
    if (!image) return {};
    std::vector<std::uint8_t> rgb;
    rgb.reserve(static_cast<std::size_t>(kWidth) * kHeight * 3);
    for (int y = 0; y < kHeight; ++y) {
        for (int x = 0; x < kWidth; ++x) {
            const unsigned long p = XGetPixel(image, x, y);
            rgb.push_back(static_cast<std::uint8_t>((p & image->red_mask) >> 16));
            rgb.push_back(static_cast<std::uint8_t>((p & image->green_mask) >> 8));
            rgb.push_back(static_cast<std::uint8_t>(p & image->blue_mask));
        }
    }
    XDestroyImage(image);
    return rgb;
}

enum class Kind { Gl, SdlRenderer };

class BoxPresent : public ::testing::TestWithParam<Kind> {
  protected:
    void SetUp() override {
        if (x.display().empty()) GTEST_SKIP() << "no Xvfb on this machine (install xvfb)";
        SDL_setenv("DISPLAY", x.display().c_str(), 1);
        SDL_setenv("SDL_VIDEODRIVER", "x11", 1);
        ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
        Uint32 flags = SDL_WINDOW_SHOWN;
        if (GetParam() == Kind::Gl) {
            stage::SdlGlOutput::requestEs2Attributes();
            flags |= SDL_WINDOW_OPENGL;
        }
        window = SDL_CreateWindow("boxes", 0, 0, kWidth, kHeight, flags);
        ASSERT_NE(window, nullptr) << SDL_GetError();
        stage::Director& d = stage::Director::shared();
        if (GetParam() == Kind::Gl) {
            gl = stage::SdlGlOutput::create(window, /*vsync*/ false);
            ASSERT_NE(gl, nullptr);
            // Xvfb's GLX offers the copy; without it this test would prove nothing.
            ASSERT_TRUE(gl->presentsBoxes());
            d.setRenderer(&gl->renderer());
        } else {
            // As the desktop sets it up when SDL's renderer draws through OpenGL (its
            // software pipeline updates the window's own pixels box by box itself).
            sdl = stage::SdlRenderer::createForWindow(window, /*vsync*/ false, stage::SdlPipeline::GlFixed);
            ASSERT_NE(sdl, nullptr);
            if (!sdl->isAccelerated()) GTEST_SKIP() << "SDL draws in software here";
            auto boxes = stage::GlxBoxPresenter::find(window);
            ASSERT_NE(boxes, nullptr);
            sdl->setBoxPresenter(std::move(boxes));
            d.setRenderer(sdl.get());
        }
        d.setFrameSize({kWidth, kHeight});
    }
    void TearDown() override {
        stage::Director::purge();
        gl.reset();
        sdl.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }
    void redrawOnlyChanges(bool on) {
        if (gl) {
            gl->renderer().setSkipUnchangedFrames(on);
            gl->renderer().setRedrawOnlyChanges(on);
        } else {
            sdl->setSkipUnchangedFrames(on);
            sdl->setRedrawOnlyChanges(on);
        }
    }
    // Frames drawn only where they changed (shown as boxes on GL; SDL's renderer
    // counts the frames it drew in part, all shown as boxes).
    int partlyDrawn() const {
        return gl ? gl->renderer().totalStats().boxPresents : sdl->totalStats().partialFrames;
    }

    desktoptest::Xvfb x;
    SDL_Window* window = nullptr;
    std::unique_ptr<stage::SdlGlOutput> gl;
    std::unique_ptr<stage::SdlRenderer> sdl;
};

TEST_P(BoxPresent, TheWindowShowsWhatAWholeRedrawShows) {
    stage::Director& d = stage::Director::shared();
    // The reference scene with one sprite moving and turning, another shown every
    // other frame and, once, the backdrop moved (most of the window changes: a swap).
    const auto drawAll = [&](bool boxes) {
        redrawOnlyChanges(boxes);
        stage::Scene* scene = reference::buildScene(SDL_TEST_DATA);
        d.runWithScene(scene);
        d.step(0);
        std::vector<std::vector<std::uint8_t>> shots;
        for (int f = 0; f < 8; ++f) {
            reference::changeForFrame(scene, f, 40.5f);
            stage::Node* backdrop = scene->getChildren()[0].get();
            if (f == 4) backdrop->setPositionY(backdrop->getPositionY() + 3);
            d.step(1.0f / 60);
            shots.push_back(windowPixels(window));
        }
        return shots;
    };
    const auto boxed = drawAll(true);
    const int partly = partlyDrawn();
    const auto wholly = drawAll(false);
    EXPECT_GE(partly, 5);
    EXPECT_EQ(partlyDrawn(), partly) << "drawn whole, every frame is swapped";
    for (std::size_t f = 0; f < boxed.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        ASSERT_EQ(boxed[f].size(), static_cast<std::size_t>(kWidth) * kHeight * 3);
        EXPECT_TRUE(boxed[f] == wholly[f]);
    }
}

INSTANTIATE_TEST_SUITE_P(BothRenderers, BoxPresent, ::testing::Values(Kind::Gl, Kind::SdlRenderer),
                         [](const ::testing::TestParamInfo<Kind>& p) {
                             return p.param == Kind::Gl ? std::string("Gl") : std::string("SdlRenderer");
                         });

}  // namespace
