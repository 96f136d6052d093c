// What a player's machine pays for level 1 on the desktop's accelerated path (OpenGL
// on llvmpipe through the offscreen video driver, 1340 x 640), with the real
// resources:
//
// - Level1Frame: one frame of level 1 with its panel, in the state a player sees
//   after closing the guide that opens with it: the director's step of 1/60 s
//   (actions, updates, drawing), the present and a one-pixel read-back so that the
//   frame has really been drawn when the clock stops.
// - LevelFrame/N: the same frame in level N a second after it started (levels 2 to 5, 7, 9, 10,
//   12, 14, 16 and 18 to 20: their worlds, the weight's writing); Level5StrikeFrame:
//   level 5 while lightning strikes over and over; DragCarBlownApartFrame: level 16
//   while its car, carried into the stone, flies apart in 60 x 30 shuffled tiles, the
//   busiest frame of those levels. Compare them with Level1Frame.
// - ReplaceToFirstFrame: from a running level 1, a fresh level 1 made by the level
//   registry and handed to replaceScene, up to the end of its first presented frame.
//   That frame does the switch: the old level leaves and drops its sheet's frames, the
//   new one enters, reads the sheet again, builds its world and panel, opens its guide
//   and draws it all. The counters say how many images and labels that frame had to
//   decode and rasterise.
//
// - RollingStoneFrame/0 and /1: one frame of level 15, the busiest of the sensor
//   levels: /0 while its stone rolls and turns at the car (the first 2 s), /1 while
//   the car is blown apart by the 60 x 30 tile shuffle after the stone met it. The
//   level starts again (untimed) whenever its phase is over; its first half second
//   is not timed.
//
//     build/release/bench/game_bench --benchmark_repetitions=5
//     taskset -c 0,1 build/release/bench/game_bench --benchmark_repetitions=5
//
// The settings live in memory and the writable folder is a temporary one, so a run
// never touches a player's saved game.
#include <benchmark/benchmark.h>

#include "BenchGame.hpp"
#include "BenchSdl.hpp"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameConfig.hpp"
#include "app/JniUtil.hpp"
#include "levels/GameSceneLightningStone.hpp"
#include "levels/framework/GameRandom.hpp"
#include "levels/framework/GameScene.hpp"
#include "levels/framework/LevelControler.hpp"
#include "levels/framework/PanelLayer.hpp"
#include "stage/core/Log.hpp"
#include "stage/input/TouchDispatcher.hpp"
#include "stage/platform/MemorySettingsStore.hpp"
#include "stage/platform/SettingsStore.hpp"
#include "stage/resources/FileSystem.hpp"
#include "stage/resources/SpriteFrameCache.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/scene/Sprite.hpp"
#include "stage/scene/TileGrid.hpp"
#include "stage/sdl/SdlAudioPlayer.hpp"
#include "stage/sdl/SdlPlatform.hpp"
#include "stage/sdl/SdlRenderer.hpp"

namespace {

constexpr int kWidth = 1340, kHeight = 640;
constexpr float kFrame = 1.0f / 60;
constexpr int kBoltTag = 5050;

// The bolt is the level's newest child at the bolt's z: tag it to see when it is gone.
void tagTheBolt(stage::Node* level) {
    for (auto it = level->getChildren().rbegin(); it != level->getChildren().rend(); ++it)
        if ((*it)->getZOrder() == GameSceneLightningStone::kBoltZ) {
            (*it)->setTag(kBoltTag);
            return;
        }
}

// The game on an offscreen OpenGL window, set up as the desktop program sets it up,
// minus the sound device (a silent player keeps the game's books) and the title
// screen (levels are started through the registry directly).
class GameStage {
  public:
    GameStage() = default;
    GameStage(const GameStage&) = delete;
    GameStage& operator=(const GameStage&) = delete;
    ~GameStage() { close(); }

    // Empty when the stage is up; otherwise the reason it is not.
    [[nodiscard]] std::string open() {
        if (std::string error = sdl_.open("game_bench", kWidth, kHeight, 0); !error.empty()) return error;
        renderer_ = stage::SdlRenderer::createForWindow(sdl_.window(), /*vsync*/ false);
        const std::string driver = renderer_ ? renderer_->driverName() : "none";
        if (!renderer_ || !renderer_->isAccelerated() || driver.find("opengl") == std::string::npos)
            return "no OpenGL renderer (got \"" + driver +
                   "\"); run with SDL_VIDEODRIVER=offscreen on a machine with Mesa's EGL";

        const std::string writable = bench::startGameServices(settings_, "knotwork_game_bench");
        platform_ = std::make_unique<stage::SdlPlatform>(stage::Language::English, writable);
        audio_ = std::make_unique<stage::SdlAudioPlayer>(/*silent*/ true);

        stage::Director& director = stage::Director::shared();
        director.setRenderer(renderer_.get());
        director.setAudioPlayer(audio_.get());
        director.setPlatform(platform_.get());
        director.setFrameSize(renderer_->outputSize());
        // What the launch does before its first screen.
        GameConfig::shareConfig()->setIsLanguageChinese(false);
        GameConfig::shareConfig()->setIsLanguageEnglish(true);
        director.spriteFrameCache().addSpriteFramesWithFile("game_resoure.plist");
        director.spriteFrameCache().addSpriteFramesWithFile("level_select.plist");
        return {};
    }

    // Level 1 on the stage with its guide closed, a second of play behind it. Empty
    // when it is; otherwise what went wrong.
    [[nodiscard]] std::string startFirstLevel() { return startLevel(1); }

    // The level of `tag` with a second of play behind it (level 1's guide closed).
    [[nodiscard]] std::string startLevel(int tag) {
        stage::Director::shared().runWithScene(LevelControler::shareControler()->getSceneByTag(tag));
        frame();
        if (!level()) return "level " + std::to_string(tag) + " did not start";
        return playAfterGuide(60);
    }

    // Level `tag` in place of the running one, after its first frame.
    [[nodiscard]] std::string replaceWithLevel(int tag) {
        stage::Director::shared().replaceScene(LevelControler::shareControler()->getSceneByTag(tag));
        frame();
        if (!level() || level()->getLevelTag() != tag) return "the level did not start";
        if (!sdl_.missingArt().empty()) return "missing art (build knotwork_assets): " + sdl_.missingArt();
        return {};
    }

    // Fingers as the platform delivers them, between frames.
    static void touch(
        void (stage::TouchDispatcher::*phase)(const std::vector<stage::TouchDispatcher::Point>&),
        stage::Vec2 at) {
        (stage::Director::shared().touchDispatcher().*phase)({{0, at}});
    }

    // The guide closed as its back button closes it, then some frames of play (the
    // panel's buttons and labels drawn at least once, so nothing is left to load).
    [[nodiscard]] std::string playAfterGuide(int frames) {
        GameScene* running = level();
        if (!running || !running->getPanelLayer()) return "no level with a panel is running";
        running->getPanelLayer()->removeGuide();
        for (int i = 0; i < frames; ++i) frame();
        if (running->getPanelLayer()->getGuideLayer()) return "the guide did not close";
        if (!sdl_.missingArt().empty()) return "missing art (build knotwork_assets): " + sdl_.missingArt();
        return {};
    }

    void frame() {
        stage::Director::shared().step(kFrame);
        // Present is done by the step; reading a pixel back waits for the GL work.
        Uint32 pixel = 0;
        const SDL_Rect one{0, 0, 1, 1};
        SDL_RenderReadPixels(renderer_->sdlRenderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
        benchmark::DoNotOptimize(pixel);
    }

    [[nodiscard]] static GameScene* level() {
        const stage::Scene* scene = stage::Director::shared().getRunningScene();
        if (!scene || scene->getChildren().empty()) return nullptr;
        return dynamic_cast<GameScene*>(scene->getChildren().front().get());
    }

    [[nodiscard]] const stage::SdlRenderer::Stats& lastFrame() const { return renderer_->frameStats(); }
    [[nodiscard]] std::string label() const {
        const stage::SdlRenderer::Stats& s = renderer_->frameStats();
        return renderer_->driverName() + ", " + std::to_string(s.drawCalls) + " draw calls, " +
               std::to_string(s.quads) + " quads";
    }

  private:
    void close() {
        bench::stopGameServices();
        renderer_.reset();
        audio_.reset();
        platform_.reset();
        sdl_.close();
    }

    bench::SdlSession sdl_;
    std::unique_ptr<stage::SdlRenderer> renderer_;
    std::unique_ptr<stage::SdlPlatform> platform_;
    std::unique_ptr<stage::SdlAudioPlayer> audio_;
    stage::MemorySettingsStore settings_;
};

void BM_Level1Frame(benchmark::State& state) {
    GameStage game;
    std::string error = game.open();
    if (error.empty()) error = game.startFirstLevel();
    if (!error.empty()) return state.SkipWithError(error.c_str());
    for (auto _ : state) game.frame();
    state.SetLabel(game.label());
}

void BM_LevelFrame(benchmark::State& state) {
    GameStage game;
    std::string error = game.open();
    if (error.empty()) error = game.startLevel(static_cast<int>(state.range(0)));
    if (!error.empty()) return state.SkipWithError(error.c_str());
    for (auto _ : state) game.frame();
    state.SetLabel(game.label());
}

// Level 5 while lightning strikes, again as soon as a bolt is gone (the angry cloud's
// frames, the bolt's frames and the clouds parting).
void BM_Level5StrikeFrame(benchmark::State& state) {
    GameStage game;
    std::string error = game.open();
    if (error.empty()) error = game.startLevel(GameSceneLightningStone::kTag);
    if (!error.empty()) return state.SkipWithError(error.c_str());
    auto* level = dynamic_cast<GameSceneLightningStone*>(GameStage::level());
    if (!level) return state.SkipWithError("level 5 is not the lightning level");
    for (auto _ : state) {
        if (!stage::Director::shared().getRunningScene()->getChildren().front()->getChildByTag(kBoltTag)) {
            level->thundering();
            tagTheBolt(level);
        }
        game.frame();
    }
    state.SetLabel(game.label());
}

void BM_DragCarBlownApartFrame(benchmark::State& state) {
    GameStage game;
    std::string error = game.open();
    if (error.empty()) error = game.startLevel(16);
    if (!error.empty()) return state.SkipWithError(error.c_str());
    // The car picked up and pushed into the stone in the air: it is blown apart. The
    // shuffle lasts 2 s, so the level is started again before each 100 frames.
    const auto blowUp = [&game] {
        const stage::Vec2 car = GameStage::level()->getCar()->getPosition();
        GameStage::touch(&stage::TouchDispatcher::began, car);
        game.frame();
        GameStage::touch(&stage::TouchDispatcher::moved, car + stage::Vec2(0, 40));
        game.frame();
        GameStage::touch(&stage::TouchDispatcher::moved, car + stage::Vec2(330, 40));
        game.frame();
        GameStage::touch(&stage::TouchDispatcher::ended, car + stage::Vec2(330, 40));
        return GameStage::level()->getCar()->getGrid() != nullptr;
    };
    if (!blowUp()) return state.SkipWithError("the car did not fly apart");
    int frames = 0;
    for (auto _ : state) {
        if (++frames % 100 == 0) {
            state.PauseTiming();
            stage::Director::shared().replaceScene(LevelControler::shareControler()->getSceneByTag(16));
            for (int i = 0; i < 5; ++i) game.frame();
            const bool blown = blowUp();
            state.ResumeTiming();
            if (!blown) return state.SkipWithError("the car did not fly apart");
        }
        game.frame();
    }
    state.SetLabel(game.label());
}

void BM_ReplaceToFirstFrame(benchmark::State& state) {
    GameStage game;
    std::string error = game.open();
    if (error.empty()) error = game.startFirstLevel();
    if (!error.empty()) return state.SkipWithError(error.c_str());
    using clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const GameScene* old = GameStage::level();
        const auto start = clock::now();
        stage::Director::shared().replaceScene(LevelControler::shareControler()->getSceneByTag(1));
        game.frame();
        state.SetIterationTime(std::chrono::duration<double>(clock::now() - start).count());
        if (GameStage::level() == old) return state.SkipWithError("the first frame did not switch the level");
        // What the first frame had to upload besides drawing.
        state.counters["image_loads"] = game.lastFrame().imageLoads;
        state.counters["text_rasterizations"] = game.lastFrame().textRasterizations;
        // Back to a running level as a player has it before the next replacement.
        error = game.playAfterGuide(5);
        if (!error.empty()) return state.SkipWithError(error.c_str());
    }
}

void BM_RollingStoneFrame(benchmark::State& state) {
    constexpr int kTiltLevel = 15;
    // The stone meets the standing car 2.05 s in; the shuffle then lasts 2 s.
    // The first half second after a start is not timed: the level's pictures and
    // texts are uploaded then, as in level 1's second of play before its frames.
    constexpr int kRollingFrom = 30, kRollingTo = 120, kShuffleFrom = 130, kShuffleTo = 240;
    const bool shuffle = state.range(0) == 1;
    GameStage game;
    std::string error = game.open();
    if (error.empty()) error = game.startFirstLevel();
    if (error.empty()) error = game.replaceWithLevel(kTiltLevel);
    if (!error.empty()) return state.SkipWithError(error.c_str());
    using clock = std::chrono::steady_clock;
    int played = 1;
    for (auto _ : state) {
        if (played == (shuffle ? kShuffleTo : kRollingTo)) {
            error = game.replaceWithLevel(kTiltLevel);
            if (!error.empty()) return state.SkipWithError(error.c_str());
            played = 1;
        }
        while (played < (shuffle ? kShuffleFrom : kRollingFrom)) {
            game.frame();
            ++played;
        }
        const auto start = clock::now();
        game.frame();
        state.SetIterationTime(std::chrono::duration<double>(clock::now() - start).count());
        ++played;
    }
    state.SetLabel(game.label());
}

}  // namespace

// Real time: llvmpipe draws on its own threads, so this thread's CPU time says little.
BENCHMARK(BM_Level1Frame)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(BM_LevelFrame)
    ->Arg(2)
    ->Arg(3)
    ->Arg(4)
    ->Arg(5)
    ->Arg(7)
    ->Arg(9)
    ->Arg(12)
    ->Arg(10)
    ->Arg(14)
    ->Arg(16)
    ->Arg(18)
    ->Arg(19)
    ->Arg(20)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2)
    ->UseRealTime();
BENCHMARK(BM_Level5StrikeFrame)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(BM_DragCarBlownApartFrame)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
// A fixed count: the untimed play between replacements costs more than the timed part.
BENCHMARK(BM_ReplaceToFirstFrame)->Unit(benchmark::kMillisecond)->Iterations(40)->UseManualTime();
BENCHMARK(BM_RollingStoneFrame)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->MinTime(2)->UseManualTime();
