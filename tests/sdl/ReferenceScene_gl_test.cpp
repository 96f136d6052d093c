// The reference scene drawn through OpenGL (the offscreen video driver gives Mesa's
// llvmpipe, no X server) looks like the software renderer's stored picture: GL
// filters and rasterises edges differently, so the comparison is on a box-filtered
// copy, with a looser bound.
#include <gtest/gtest.h>

#include <SDL.h>

#include <functional>
#include <memory>
#include <string>

#include "ReferenceScene.hpp"
#include "SdlTestSupport.hpp"
#include "stage/resources/FileSystem.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/scene/Sprite.hpp"

// Mesa frees its drivers with dlclose, and LeakSanitizer then reports allocations of
// "<unknown module>" that no suppression can name; these tests are about pixels.
extern "C" const char* __asan_default_options() {
    return "detect_leaks=0";
}

namespace {

using namespace sdltest;

// A hidden window of the offscreen video driver (OpenGL without an X server: EGL on
// llvmpipe) and SDL's renderer on it, which the director draws with.
template <class Base>
class OnOffscreenWindow : public Base {
  protected:
    // Empty when the renderer `make` gives is drawing; why not otherwise.
    std::string open(const std::function<std::unique_ptr<stage::SdlRenderer>(SDL_Window*)>& make) {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 1);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::string("no video: ") + SDL_GetError();
        window = SDL_CreateWindow("reference", 0, 0, 1340, 640, SDL_WINDOW_HIDDEN);
        if (!window) return std::string("no offscreen window: ") + SDL_GetError();
        renderer = make(window);
        if (!renderer) return std::string("no renderer: ") + SDL_GetError();
        stage::FileSystem::shared().setResourceRoot(SDL_TEST_DATA);
        stage::Director::shared().setRenderer(renderer.get());
        stage::Director::shared().setFrameSize(renderer->outputSize());
        return {};
    }
    void TearDown() override {
        stage::Director::purge();
        renderer.reset();
        if (window) SDL_DestroyWindow(window);
        SDL_Quit();
    }

    SDL_Window* window = nullptr;
    std::unique_ptr<stage::SdlRenderer> renderer;
};

class GlFixture : public OnOffscreenWindow<::testing::Test> {
  protected:
    void SetUp() override {
        const std::string why = open([](SDL_Window* w) -> std::unique_ptr<stage::SdlRenderer> {
            SDL_Renderer* r =
                SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
            return r ? std::make_unique<stage::SdlRenderer>(r) : nullptr;
        });
        if (!why.empty()) GTEST_SKIP() << why;
        if (!renderer->isAccelerated())
            GTEST_SKIP() << "the renderer is " << renderer->driverName() << ", not GL";
    }
};

TEST_F(GlFixture, ReferenceSceneLooksLikeTheSoftwarePicture) {
    stage::Director& d = stage::Director::shared();
    d.runWithScene(reference::buildScene(SDL_TEST_DATA));
    // The pixels are read back inside the frame, before the buffers swap.
    renderer->captureNextFrame(outputPath("reference_scene.gl.png"));
    d.step(0);
    ASSERT_TRUE(renderer->lastCaptureSucceeded());
    const auto actual = loadPng(outputPath("reference_scene.gl.png"));
    const auto golden = loadPng(std::string(KNOTWORK_TEST_DATA) + "/reference_scene.png");
    ASSERT_TRUE(actual && golden);
    ASSERT_EQ(actual->width, golden->width);
    ASSERT_EQ(actual->height, golden->height);
    const Difference whole = compare(*actual, *golden, 64);
    const Difference coarse = compare(actual->shrunk(4), golden->shrunk(4), 32);
    EXPECT_LT(whole.meanAbs, 4.0) << "see " << outputPath("reference_scene.gl.png");
    EXPECT_LT(coarse.badFraction, 0.01) << "see " << outputPath("reference_scene.gl.png");
}

TEST_F(GlFixture, SpritesOfOneTextureAreOneDrawCall) {
    ASSERT_TRUE(renderer->isBatching());
    stage::Director& d = stage::Director::shared();
    stage::Scene* scene = stage::Scene::create();
    for (int i = 0; i < 60; ++i) {
        stage::Sprite* s = stage::Sprite::create("ref_badge.png");
        s->setPosition({20.0f * static_cast<float>(i), 300});
        s->setRotation(7.0f * static_cast<float>(i));
        s->setOpacity(150);
        scene->addChild(s);
    }
    d.runWithScene(scene);
    d.step(0);
    EXPECT_EQ(renderer->frameStats().quads, 60);
    EXPECT_EQ(renderer->frameStats().drawCalls, 1);
}

// SDL's renderer on a window, on one of its pipelines.
class WindowFixture : public OnOffscreenWindow<::testing::TestWithParam<stage::SdlPipeline>> {
  protected:
    void SetUp() override {
        const stage::SdlPipeline pipeline = GetParam();
        const std::string why = open([pipeline](SDL_Window* w) {
            return stage::SdlRenderer::createForWindow(w, /*vsync*/ false, pipeline);
        });
        if (!why.empty()) GTEST_SKIP() << why;
        if (renderer->isAccelerated() == (pipeline == stage::SdlPipeline::Software))
            GTEST_SKIP() << "no " << stage::pipelineName(pipeline) << " here: " << renderer->driverName();
    }
};

TEST_P(WindowFixture, RedrawingOnlyWhatChangedGivesTheWholeFramesPixels) {
    // The reference scene with a sprite moving and turning and another shown and hidden:
    // on SDL's GL renderer (through a canvas) and its software one (on the window's own
    // pixels) alike, a frame drawn only where it changed has the pixels of the frame
    // drawn whole.
    stage::Director& d = stage::Director::shared();
    renderer->setSkipUnchangedFrames(true);  // as the desktop sets a window up
    const auto drawAll = [&](bool onlyChanges) {
        renderer->setRedrawOnlyChanges(onlyChanges);
        stage::Scene* scene = reference::buildScene(SDL_TEST_DATA);
        d.runWithScene(scene);
        d.step(0);
        std::vector<Image> shots;
        for (int f = 0; f < 6; ++f) {
            // One sprite moves and turns, another shows every other frame.
            reference::changeForFrame(scene, f, 60.5f);
            d.step(1.0f / 60);
            shots.push_back(fromRenderer(*renderer));
        }
        return shots;
    };
    const std::vector<Image> partly = drawAll(true);
    const int partial = renderer->totalStats().partialFrames;
    const std::vector<Image> wholly = drawAll(false);
    EXPECT_GE(partial, 3);
    for (std::size_t f = 0; f < partly.size(); ++f) {
        SCOPED_TRACE("frame " + std::to_string(f));
        ASSERT_FALSE(partly[f].rgba.empty());
        EXPECT_TRUE(partly[f].rgba == wholly[f].rgba);
    }
}

INSTANTIATE_TEST_SUITE_P(Pipelines, WindowFixture,
                         ::testing::Values(stage::SdlPipeline::GlFixed, stage::SdlPipeline::Software),
                         [](const ::testing::TestParamInfo<stage::SdlPipeline>& p) {
                             return p.param == stage::SdlPipeline::Software ? std::string("Software")
                                                                            : std::string("GlFixed");
                         });

}  // namespace
