// One frame through SDL's renderer and through ours (the OpenGL ES 2 renderer in
// stage/gl), side by side in one run, on the same picture, 1340 x 640 pixels on Mesa's
// llvmpipe through SDL's offscreen video driver (EGL, no X server):
//
// - Level1Frame: level 1 with its panel, a second of play after its guide closed.
// - SixtySpritesFrame: the SDL backend's reference scene with 60 more sprites turning,
//   scaled and alpha-blended over its full-screen backdrop, and 5 labels.
// - UnchangedFrame: the reference scene standing still, so that every frame draws what
//   the one before drew; ours, as in the desktop's window, neither draws nor presents it.
//
// A frame is the director's step of 1/60 s (actions, updates, drawing), the present,
// and a wait until the pixels are drawn (a one-pixel read-back for SDL's renderer,
// glFinish for ours), so the clock stops when the frame really is there.
//
//     build/release/bench/gl_frame_bench --benchmark_repetitions=5
//
// The labels give each renderer's draw calls and quads per frame; the run ends with
// the ratio of ours to SDL's renderer per frame (medians when repeated): SDL's as the
// game sets it up (SdlRenderer::createForWindow) and, for the first two, SDL's on each
// of its pipelines (stage/sdl/SdlPipeline), batched and with a copy per quad. The
// software renderer's window here is the offscreen driver's memory: what a real window
// adds, sending the pixels to the display, bench/idle.sh and bench/startup.sh see.
// The desktop's default renderer in a window is the fastest here.
#include <benchmark/benchmark.h>

#include "BenchGame.hpp"
#include "BenchSdl.hpp"

#include <SDL.h>

#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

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

// SDL's renderer as the game sets it up, SDL's renderer on one pipeline (batched, or
// with a copy per quad), and ours.
enum class Which {
    Sdl,
    GlFixed,
    GlShaders,
    Gles2,
    Software,
    SoftwareGeometry,
    GlFixedCopies,
    GlShadersCopies,
    Gl
};

struct SdlWay {
    Which which;
    stage::SdlPipeline pipeline;
    bool batched;
    bool geometry = false;  // software: held quads as geometry (nearest sampling), not copies
};
constexpr SdlWay kSdlWays[] = {
    {Which::GlFixed, stage::SdlPipeline::GlFixed, true},
    {Which::GlShaders, stage::SdlPipeline::GlShaders, true},
    {Which::Gles2, stage::SdlPipeline::Gles2, true},
    {Which::Software, stage::SdlPipeline::Software, true},
    {Which::SoftwareGeometry, stage::SdlPipeline::Software, true, true},
    {Which::GlFixedCopies, stage::SdlPipeline::GlFixed, false},
    {Which::GlShadersCopies, stage::SdlPipeline::GlShaders, false},
};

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
        if (!sdl_.missingArt().empty()) return "missing art (build knotwork_assets): " + sdl_.missingArt();
        return {};
    }

    // Empty when the reference scene with `spinning` more turning sprites is on the
    // stage and has run a second.
    [[nodiscard]] std::string openReference(int spinning, bool skipUnchanged = false) {
        if (std::string error = open(); !error.empty()) return error;
        if (gl_) gl_->renderer().setSkipUnchangedFrames(skipUnchanged);
        if (sdlRenderer_) sdlRenderer_->setSkipUnchangedFrames(skipUnchanged && sdlRenderer_->isBatching());
        stage::FileSystem::shared().setResourceRoot(SDL_BENCH_DATA);
        stage::Scene* scene = reference::buildScene(SDL_BENCH_DATA, spinning);
        reference::addBusyLabels(scene);
        stage::Director::shared().runWithScene(scene);
        for (int i = 0; i < 60; ++i) frame();
        if (!sdl_.missingArt().empty()) return "missing art: " + sdl_.missingArt();
        return {};
    }

  private:
    [[nodiscard]] std::string open() {
        const bool gl = which_ == Which::Gl;
        if (std::string error = sdl_.open("gl_frame_bench", kWidth, kHeight, gl ? SDL_WINDOW_OPENGL : 0,
                                          gl ? stage::SdlGlOutput::requestEs2Attributes : nullptr);
            !error.empty())
            return error;
        stage::Renderer* renderer = nullptr;
        stage::Size pixels;
        if (which_ == Which::Gl) {
            gl_ = stage::SdlGlOutput::create(sdl_.window(), /*vsync*/ false);
            if (!gl_) return "no OpenGL ES 2 context; run on a machine with Mesa's EGL";
            renderer = &gl_->renderer();
            pixels = gl_->outputSize();
            name_ = "ours on " + gl_->rendererName();
        } else {
            const SdlWay* way = nullptr;
            for (const SdlWay& w : kSdlWays)
                if (w.which == which_) way = &w;
            sdlRenderer_ =
                way ? stage::SdlRenderer::createForWindow(sdl_.window(), /*vsync*/ false, way->pipeline)
                    : stage::SdlRenderer::createForWindow(sdl_.window(), /*vsync*/ false);
            if (!sdlRenderer_) return "no SDL renderer";
            if (way && !way->batched) sdlRenderer_->setBatching(false);
            if (way && way->geometry) sdlRenderer_->setCopyEachQuad(false);
            renderer = sdlRenderer_.get();
            pixels = sdlRenderer_->outputSize();
            name_ =
                "SDL's " + sdlRenderer_->driverName() +
                (way ? std::string(" as ") + stage::pipelineName(way->pipeline) : " as the game sets it up") +
                (sdlRenderer_->isBatching() ? "" : ", a copy per quad") +
                (way && way->geometry ? ", geometry" : "");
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
            SDL_RenderReadPixels(sdlRenderer_->sdlRenderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
            benchmark::DoNotOptimize(pixel);
        }
    }

    [[nodiscard]] std::string label() const {
        const int calls = gl_ ? gl_->renderer().frameStats().drawCalls : sdlRenderer_->frameStats().drawCalls;
        const int quads = gl_ ? gl_->renderer().frameStats().quads : sdlRenderer_->frameStats().quads;
        std::string text =
            name_ + ", " + std::to_string(calls) + " draw calls, " + std::to_string(quads) + " quads";
        if (gl_ && gl_->renderer().totalStats().skippedFrames > 0)
            text += ", " + std::to_string(gl_->renderer().totalStats().skippedFrames) + " frames skipped";
        return text;
    }

  private:
    static GameScene* runningLevel() {
        const stage::Scene* scene = stage::Director::shared().getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<GameScene*>(scene->getChildren().front().get());
    }

    void close() {
        bench::stopGameServices();
        sdlRenderer_.reset();
        gl_.reset();
        audio_.reset();
        platform_.reset();
        sdl_.close();
    }

    Which which_;
    std::string name_;
    bench::SdlSession sdl_;
    std::unique_ptr<stage::SdlRenderer> sdlRenderer_;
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

// Nothing moves: each frame repeats the last one.
void BM_UnchangedFrame(benchmark::State& state, Which which) {
    GameStage game(which);
    if (const std::string error = game.openReference(0, /*skipUnchanged*/ true); !error.empty())
        return state.SkipWithError(error.c_str());
    for (auto _ : state) game.frame();
    state.SetLabel(game.label());
}

// Each frame drawn each way; an unchanged frame only as the game sets each renderer up.
struct WayName {
    Which which;
    const char* name;
};
constexpr WayName kWayNames[] = {
    {Which::Sdl, "SdlRenderer"},
    {Which::GlFixed, "SdlGlFixed"},
    {Which::GlShaders, "SdlGlShaders"},
    {Which::Gles2, "SdlGles2"},
    {Which::Software, "SdlSoftware"},
    {Which::SoftwareGeometry, "SdlSoftwareGeometry"},
    {Which::GlFixedCopies, "SdlGlFixedCopies"},
    {Which::GlShadersCopies, "SdlGlShadersCopies"},
    {Which::Gl, "GlRenderer"},
};

void registerFrames() {
    using Frame = void (*)(benchmark::State&, Which);
    const std::pair<const char*, Frame> frames[] = {{"BM_Level1Frame", BM_Level1Frame},
                                                    {"BM_SixtySpritesFrame", BM_SixtySpritesFrame},
                                                    {"BM_UnchangedFrame", BM_UnchangedFrame}};
    for (const auto& [frame, run] : frames) {
        const bool unchanged = run == BM_UnchangedFrame;
        for (const WayName& way : kWayNames) {
            if (unchanged && way.which != Which::Sdl && way.which != Which::Gl) continue;
            benchmark::RegisterBenchmark((std::string(frame) + "/" + way.name).c_str(), run, way.which)
                ->Unit(benchmark::kMillisecond)
                ->MinTime(unchanged ? 1.0 : 2.0)
                ->UseRealTime();
        }
    }
}

// The console's report, and each frame's real time kept to set ours against SDL's.
class RatioReporter : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred) continue;
            // One repetition alone, or the median of several.
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (run.run_type == Run::RT_Aggregate && !median) continue;
            const std::string& key = run.run_name.function_name;  // "BM_Level1Frame/GlRenderer"
            const double ms = run.GetAdjustedRealTime();
            if (median || !medians_.count(key)) times_[key] = ms;
            if (median) medians_[key] = true;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        for (const char* frame : {"BM_Level1Frame", "BM_SixtySpritesFrame", "BM_UnchangedFrame"}) {
            const auto sdl = times_.find(std::string(frame) + "/SdlRenderer");
            const auto gl = times_.find(std::string(frame) + "/GlRenderer");
            if (sdl == times_.end() || gl == times_.end() || sdl->second <= 0) continue;
            std::printf("%-22s ours %.3f ms, SDL's as the game sets it up %.3f ms: ratio %.2f\n", frame + 3,
                        gl->second, sdl->second, gl->second / sdl->second);
            for (const WayName& way : kWayNames) {
                if (way.which == Which::Sdl || way.which == Which::Gl) continue;
                const auto other = times_.find(std::string(frame) + "/" + way.name);
                if (other != times_.end() && other->second > 0)
                    std::printf("%-22s   %-18s %.3f ms: ratio %.2f\n", "", way.name + 3, other->second,
                                gl->second / other->second);
            }
        }
    }

  private:
    std::map<std::string, double> times_;  // ms per frame, by frame and renderer
    std::map<std::string, bool> medians_;
};

}  // namespace

int main(int argc, char** argv) {
    registerFrames();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
