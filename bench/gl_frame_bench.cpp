// One frame through SDL's renderer and through ours (the OpenGL ES 2 renderer in
// stage/gl), side by side in one run, on the same picture, 1340 x 640 pixels on Mesa's
// llvmpipe through SDL's offscreen video driver (EGL, no X server):
//
// - Level1Frame: level 1 with its panel, a second of play after its guide closed.
// - SixtySpritesFrame: the SDL backend's reference scene with 60 more sprites turning,
//   scaled and alpha-blended over its full-screen backdrop.
//
// A frame is the director's step of 1/60 s (actions, updates, drawing), the present,
// and a wait until the pixels are drawn (a one-pixel read-back for SDL's renderer,
// glFinish for ours), so the clock stops when the frame really is there.
//
//     build/release/bench/gl_frame_bench --benchmark_repetitions=5
//
// The labels give each renderer's draw calls and quads per frame. The desktop's
// default renderer in a window is the faster of the two here.
#include <benchmark/benchmark.h>

#include "BenchGame.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ReferenceScene.hpp"
#include "app/GameConfig.hpp"
#include "app/JniUtil.hpp"
#include "levels/framework/GameRandom.hpp"
#include "levels/framework/GameScene.hpp"
#include "levels/framework/LevelControler.hpp"
#include "levels/framework/PanelLayer.hpp"
#include "stage/core/Log.hpp"
#include "stage/platform/MemorySettingsStore.hpp"
#include "stage/platform/SettingsStore.hpp"
#include "stage/resources/FileSystem.hpp"
#include "stage/resources/SpriteFrameCache.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/sdl/SdlAudioPlayer.hpp"
#include "stage/sdl/SdlGlOutput.hpp"
#include "stage/sdl/SdlPlatform.hpp"
#include "stage/sdl/SdlRenderer.hpp"

namespace {

constexpr int kWidth = 1340, kHeight = 640;
constexpr float kFrame = 1.0f / 60;

enum class Which { Sdl, Gl };

// The game on an offscreen window drawn by one of the two renderers, set up as the
// desktop sets it up, minus the sound device and the title screen.
class GameStage {
  public:
    explicit GameStage(Which which) : which_(which) {}
    GameStage(const GameStage&) = delete;
    GameStage& operator=(const GameStage&) = delete;
    ~GameStage() { close(); }

    // Empty when level 1 is on the stage, its guide closed, a second played.
    [[nodiscard]] std::string openLevel1() {
        if (std::string error = open(); !error.empty()) return error;
        stage::Director& director = stage::Director::shared();
        GameConfig::shareConfig()->setIsLanguageChinese(false);
        GameConfig::shareConfig()->setIsLanguageEnglish(true);
        director.spriteFrameCache().addSpriteFramesWithFile("game_resoure.plist");
        director.spriteFrameCache().addSpriteFramesWithFile("level_select.plist");
        director.runWithScene(LevelControler::shareControler()->getSceneByTag(1));
        frame();
        GameScene* level = runningLevel();
        if (!level || !level->getPanelLayer()) return "level 1 did not start";
        level->getPanelLayer()->removeGuide();
        for (int i = 0; i < 60; ++i) frame();
        if (!log_.missing.empty()) return "missing art (build knotwork_assets): " + log_.missing;
        return {};
    }

    // Empty when the reference scene with `spinning` more turning sprites is on the
    // stage and has run a second.
    [[nodiscard]] std::string openReference(int spinning) {
        if (std::string error = open(); !error.empty()) return error;
        stage::FileSystem::shared().setResourceRoot(SDL_BENCH_DATA);
        stage::Director::shared().runWithScene(reference::buildScene(SDL_BENCH_DATA, spinning));
        for (int i = 0; i < 60; ++i) frame();
        if (!log_.missing.empty()) return "missing art: " + log_.missing;
        return {};
    }

  private:
    [[nodiscard]] std::string open() {
        SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        previousLog_ = stage::setLogSink(&log_);
        if (SDL_Init(SDL_INIT_VIDEO) != 0) return std::string("SDL cannot start: ") + SDL_GetError();
        sdlStarted_ = true;
        IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
        stage::Renderer* renderer = nullptr;
        stage::Size pixels;
        if (which_ == Which::Gl) {
            stage::SdlGlOutput::requestEs2Attributes();
            window_ = SDL_CreateWindow("gl_frame_bench", 0, 0, kWidth, kHeight,
                                       SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
            if (!window_) return std::string("no window: ") + SDL_GetError();
            gl_ = stage::SdlGlOutput::create(window_, /*vsync*/ false);
            if (!gl_) return "no OpenGL ES 2 context; run on a machine with Mesa's EGL";
            renderer = &gl_->renderer();
            pixels = gl_->outputSize();
            name_ = "ours on " + gl_->rendererName();
        } else {
            window_ = SDL_CreateWindow("gl_frame_bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
            if (!window_) return std::string("no window: ") + SDL_GetError();
            sdl_ = stage::SdlRenderer::createForWindow(window_, /*vsync*/ false);
            if (!sdl_ || !sdl_->isAccelerated()) return "no accelerated SDL renderer";
            renderer = sdl_.get();
            pixels = sdl_->outputSize();
            name_ = "SDL's " + sdl_->driverName();
        }

        const std::string writable = bench::startGameServices(settings_, "knotwork_gl_bench");
        platform_ = std::make_unique<stage::SdlPlatform>(stage::Language::English, writable);
        audio_ = std::make_unique<stage::SdlAudioPlayer>(/*silent*/ true);
        stage::Director& director = stage::Director::shared();
        director.setRenderer(renderer);
        director.setAudioPlayer(audio_.get());
        director.setPlatform(platform_.get());
        director.setFrameSize(pixels);
        return {};
    }

  public:
    void frame() {
        stage::Director::shared().step(kFrame);
        if (gl_) {
            gl_->renderer().finish();
        } else {
            Uint32 pixel = 0;
            const SDL_Rect one{0, 0, 1, 1};
            SDL_RenderReadPixels(sdl_->sdlRenderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
            benchmark::DoNotOptimize(pixel);
        }
    }

    [[nodiscard]] std::string label() const {
        const int calls = gl_ ? gl_->renderer().frameStats().drawCalls : sdl_->frameStats().drawCalls;
        const int quads = gl_ ? gl_->renderer().frameStats().quads : sdl_->frameStats().quads;
        return name_ + ", " + std::to_string(calls) + " draw calls, " + std::to_string(quads) + " quads";
    }

  private:
    static GameScene* runningLevel() {
        const stage::Scene* scene = stage::Director::shared().getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<GameScene*>(scene->getChildren().front().get());
    }

    void close() {
        bench::stopGameServices();
        sdl_.reset();
        gl_.reset();
        audio_.reset();
        platform_.reset();
        if (window_) SDL_DestroyWindow(window_);
        window_ = nullptr;
        if (sdlStarted_) {
            IMG_Quit();
            SDL_Quit();
            sdlStarted_ = false;
        }
        if (previousLog_ != &log_) stage::setLogSink(previousLog_);
        previousLog_ = &log_;
    }

    Which which_;
    std::string name_;
    bench::QuietLog log_;
    stage::LogSink* previousLog_ = &log_;
    bool sdlStarted_ = false;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<stage::SdlRenderer> sdl_;
    std::unique_ptr<stage::SdlGlOutput> gl_;
    std::unique_ptr<stage::SdlPlatform> platform_;
    std::unique_ptr<stage::SdlAudioPlayer> audio_;
    stage::MemorySettingsStore settings_;
};

void BM_Level1Frame(benchmark::State& state, Which which) {
    GameStage game(which);
    if (const std::string error = game.openLevel1(); !error.empty())
        return state.SkipWithError(error.c_str());
    for (auto _ : state) game.frame();
    state.SetLabel(game.label());
}

// The SDL backend's reference scene (a full-screen backdrop, a dozen rotated, scaled,
// tinted sprites, a translucent panel, two labels) with 60 more sprites turning and
// alpha-blended.
void BM_SixtySpritesFrame(benchmark::State& state, Which which) {
    GameStage game(which);
    if (const std::string error = game.openReference(60); !error.empty())
        return state.SkipWithError(error.c_str());
    for (auto _ : state) game.frame();
    state.SetLabel(game.label());
}

BENCHMARK_CAPTURE(BM_Level1Frame, SdlRenderer, Which::Sdl)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_Level1Frame, GlRenderer, Which::Gl)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_SixtySpritesFrame, SdlRenderer, Which::Sdl)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK_CAPTURE(BM_SixtySpritesFrame, GlRenderer, Which::Gl)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
