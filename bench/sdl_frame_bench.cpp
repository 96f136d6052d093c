// The cost of a frame on the desktop's accelerated path (OpenGL on llvmpipe through
// the offscreen video driver, 1340 x 640): the reference scene plus 60 rotating,
// alpha-blended sprites, updated and drawn by stage, against a plain SDL program that
// draws the same quads with SDL_RenderGeometry, in the same run. Also the start-up:
// SDL, the window, the renderer, the scene's assets and the first presented frame.
//
//     build/release/bench/sdl_frame_bench
//
// Both frame loops end with a one-pixel read-back, so each frame's drawing has really
// finished when the clock stops. StageOverPlain runs the two in turn, frame by frame,
// and its ratio of medians is printed at the end (the target is 1.15 at most) with the
// start-up time (target 250 ms).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ReferenceScene.hpp"
#include "stage/core/Log.hpp"
#include "stage/resources/FileSystem.hpp"
#include "stage/scene/Application.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/sdl/SdlApp.hpp"
#include "stage/sdl/SdlRenderer.hpp"

namespace {

// Both programs take their window size and number of spinning sprites from here, so a change
// alters the two alike and the ratio stays a comparison of equal work. kHeight also turns upward y
// into downward y in PlainLoop::add.
constexpr int kWidth = 1340, kHeight = 640, kSpinning = 60;
const std::string kData = SDL_BENCH_DATA;

// Reads the top-left pixel back, which makes SDL run its queued commands and wait for the result.
// The pitch of 4 is one row of one 4-byte pixel. The value itself is of no interest; DoNotOptimize
// only keeps it in use.
void finish(SDL_Renderer* r) {
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    benchmark::DoNotOptimize(pixel);
}

// The window stays hidden. On failure the reason is printed and null returned, which both open()
// methods turn into false before creating a renderer.
SDL_Window* openWindow() {
    SDL_Window* w = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    if (!w) std::fprintf(stderr, "no window: %s\n", SDL_GetError());
    return w;
}

// --- stage ------------------------------------------------------------------------

class StageLoop {
  public:
    bool open() {
        window_ = openWindow();
        // No vsync flag is passed, here or in PlainLoop, so the frame time is not asked to wait
        // for a display's refresh.
        SDL_Renderer* sdl =
            window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
                    : nullptr;
        if (!sdl) return false;
        renderer_ = std::make_unique<stage::SdlRenderer>(sdl);
        stage::Director& d = stage::Director::shared();
        d.setRenderer(renderer_.get());
        d.setFrameSize({kWidth, kHeight});
        d.runWithScene(reference::buildScene(kData, kSpinning));
        // One step of zero time before the caller starts its loop, so whatever the first step
        // costs stays out of the timed frames.
        d.step(0);
        return true;
    }
    // The director is shared and was given only a raw pointer to renderer_, so it is purged before
    // the renderer goes, and the window comes last. Because of that shared state, only one
    // StageLoop may be alive at a time.
    ~StageLoop() {
        stage::Director::purge();
        renderer_.reset();
        if (window_) SDL_DestroyWindow(window_);
    }
    // Advances by a fixed 1/60 s whatever the clock says, so frame n shows the same animation
    // state on a slow machine and a fast one.
    void frame() {
        stage::Director::shared().step(1.0f / 60);
        finish(renderer_->sdlRenderer());
    }
    [[nodiscard]] std::string label() const {
        return renderer_->driverName() + ", " + std::to_string(renderer_->frameStats().drawCalls) +
               " draw calls";
    }

  private:
    SDL_Window* window_ = nullptr;
    std::unique_ptr<stage::SdlRenderer> renderer_;
};

// --- the plain SDL program ----------------------------------------------------------

struct PlainSprite {
    SDL_Texture* texture;  // null: a solid quad
    // Swapping u0 and u1 mirrors the picture without touching the quad's corners.
    float u0, v0, u1, v1;
    float w, h;  // pixels
    float x, y;  // centre, pixels, y down
    float scaleX, scaleY;
    float degrees;  // clockwise
    float spin;     // degrees per second
    SDL_Color color;
};

// Keeps a flat list of sprites in drawing order. frame() turns them, gathers neighbours that share
// a texture into one batch and sends each batch with a single call.
class PlainLoop {
  public:
    bool open() {
        window_ = openWindow();
        r_ = window_ ? SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED) : nullptr;
        if (!r_) return false;
        // Quads without a texture take the renderer's own blend mode; without this line the panel
        // of alpha 150 would be drawn opaque.
        SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
        // The reference scene's items, as a plain program would keep them.
        add(load("ref_backdrop.png"), 670, 320, 2, 2, 0, 0, {255, 255, 255, 255});
        for (int i = 0; i < 12; ++i) {
            const float fi = static_cast<float>(i);
            // Every fourth sprite is squashed: for i = 3 the height scale is 0.6 + 0.27 * 0.6 =
            // 0.762 against a width scale of 0.87.
            const float sy = 0.6f + 0.09f * fi * (i % 4 == 3 ? 0.6f : 1.0f);
            // Only r, g and b are used from here; the add below supplies the alpha, which falls
            // from 255 at i = 0 to 90 at i = 11.
            const SDL_Color c = i % 5 == 2 ? SDL_Color{120, 200, 255, 0} : SDL_Color{255, 255, 255, 0};
            add(load(i % 2 ? "ref_gem.png" : "ref_badge.png"), 110 + fi * 102,
                i % 3 == 0 ? 470.0f : (i % 3 == 1 ? 330.0f : 190.0f), 0.6f + 0.09f * fi, sy, fi * 31 - 40, 0,
                {c.r, c.g, c.b, static_cast<Uint8>(255 - i * 15)});
            if (i % 4 == 1) std::swap(sprites_.back().u0, sprites_.back().u1);
        }
        // The remainders scatter the sprites the same way on each run. Spin runs from a turn in 2
        // s at i = 0 to one in 4.95 s at i = 59, with odd and even in opposite directions.
        // Textures alternate too, so nearly every sprite starts a new batch.
        for (int i = 0; i < kSpinning; ++i) {
            const float fi = static_cast<float>(i);
            add(load(i % 2 ? "ref_badge.png" : "ref_gem.png"), 60 + static_cast<float>((i * 97) % 1220),
                60 + static_cast<float>((i * 53) % 520), 1, 1, fi * 17,
                (i % 2 ? 360.0f : -360.0f) / (2.0f + 0.05f * fi),
                {255, 255, 255, static_cast<Uint8>(110 + (i * 37) % 140)});
        }
        add(nullptr, 670, 320, 1, 1, 0, 0, {255, 255, 255, 150});
        // add() finds no size for a null texture and leaves it 0 by 0, so the panel's size is set
        // by hand.
        sprites_.back().w = 620, sprites_.back().h = 210;
        add(text(reference::kKaiFont, 72, "恭喜过关", 0), 670, 365, 1, 1, 0, 0, {150, 40, 20, 255});
        add(text(reference::kLatinFont, 34, "Well done! Level complete", 360), 670, 270, 1, 1, -4, 0,
            {30, 60, 110, 255});
        return true;
    }
    // Textures go before the renderer that made them, since destroying a renderer also frees its
    // textures. The null checks let a loop whose open() failed be destroyed as well.
    ~PlainLoop() {
        for (auto& [name, t] : textures_) SDL_DestroyTexture(t);
        if (r_) SDL_DestroyRenderer(r_);
        if (window_) SDL_DestroyWindow(window_);
    }
    void frame() {
        SDL_SetRenderDrawColor(r_, 0, 0, 0, 255);
        SDL_RenderClear(r_);
        SDL_Texture* current = nullptr;
        // Sends the gathered quads with the texture in `current`, then empties both vectors, which
        // keep their capacity for the next batch. An empty batch is skipped, as happens at the
        // first sprite.
        auto flush = [&] {
            if (indices_.empty()) return;
            SDL_RenderGeometry(r_, current, vertices_.data(), static_cast<int>(vertices_.size()),
                               indices_.data(), static_cast<int>(indices_.size()));
            vertices_.clear();
            indices_.clear();
        };
        for (PlainSprite& s : sprites_) {
            // The same 1/60 s step as StageLoop::frame.
            s.degrees += s.spin / 60;
            // The flush must come before `current` changes, because the lambda sees it by
            // reference and would draw the old quads with the new texture. The list from open()
            // makes 75 calls for 76 quads: the last of the twelve and the first spinning sprite
            // share a texture.
            if (s.texture != current) flush();
            current = s.texture;
            // With y pointing down, this rotation is clockwise on screen: at 90 degrees the point
            // (hw, 0) moves to (0, hw), from right to below.
            const float a = s.degrees * static_cast<float>(M_PI) / 180, c = std::cos(a), sn = std::sin(a);
            const float hw = s.w * s.scaleX / 2, hh = s.h * s.scaleY / 2;
            const int base = static_cast<int>(vertices_.size());
            // Bottom left, bottom right, top right, top left, as offsets from the centre; v1 goes
            // with the bottom edge.
            const float corners[4][4] = {
                {-hw, hh, s.u0, s.v1}, {hw, hh, s.u1, s.v1}, {hw, -hh, s.u1, s.v0}, {-hw, -hh, s.u0, s.v0}};
            for (const auto& k : corners)
                vertices_.push_back(
                    {{s.x + k[0] * c - k[1] * sn, s.y + k[0] * sn + k[1] * c}, s.color, {k[2], k[3]}});
            // Two triangles share the diagonal. Indices count from the start of the batch, so its
            // second quad, with base 4, adds 4, 5, 6, 4, 6, 7.
            for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
        }
        // The loop flushes only on a change of texture, so the last batch is still waiting here.
        flush();
        SDL_RenderPresent(r_);
        finish(r_);
    }

  private:
    SDL_Texture* load(const std::string& name) {
        // A reference to the map's slot, so the assignment below fills the cache. The 73 calls in
        // open() ask for just three file names.
        SDL_Texture*& t = textures_[name];
        if (!t) {
            t = IMG_LoadTexture(r_, (kData + "/" + name).c_str());
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        }
        return t;
    }
    SDL_Texture* text(const char* font, int size, const char* s, int wrap) {
        TTF_Font* f = TTF_OpenFontIndex(font, size, 0);
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
        // Rendered white, so that the sprite's vertex colour, which multiplies the texture, gives
        // the text its colour.
        const SDL_Color white{255, 255, 255, 255};
        SDL_Surface* surface = wrap ? TTF_RenderUTF8_Blended_Wrapped(f, s, white, static_cast<Uint32>(wrap))
                                    : TTF_RenderUTF8_Blended(f, s, white);
        SDL_Texture* t = SDL_CreateTextureFromSurface(r_, surface);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        // Handing the texture to the map lets the destructor free it. The key is the text itself,
        // so each string should be used once.
        textures_[s] = t;
        SDL_FreeSurface(surface);
        TTF_CloseFont(f);
        return t;
    }
    // Takes the centre with y up, as the scene's figures are written, and stores it with y down:
    // 470 becomes 640 - 470 = 170. The size is the texture's own, in pixels, before scaling.
    void add(SDL_Texture* t, float x, float yUp, float sx, float sy, float deg, float spin, SDL_Color c) {
        int w = 0, h = 0;
        if (t) SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        sprites_.push_back({t, 0, 0, 1, 1, static_cast<float>(w), static_cast<float>(h), x, kHeight - yUp, sx,
                            sy, deg, spin, c});
    }

    SDL_Window* window_ = nullptr;
    SDL_Renderer* r_ = nullptr;
    std::map<std::string, SDL_Texture*> textures_;
    std::vector<PlainSprite> sprites_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

void StageFrame(benchmark::State& state) {
    // Built outside the timed loop, so opening and loading are not counted; the library may call
    // this function several times while it settles the number of iterations.
    StageLoop loop;
    if (!loop.open()) return state.SkipWithError("no accelerated renderer");
    for (auto _ : state) loop.frame();
    // Read after the loop, when the renderer's statistics come from drawn frames.
    state.SetLabel(loop.label());
}

void PlainFrame(benchmark::State& state) {
    PlainLoop loop;
    if (!loop.open()) return state.SkipWithError("no accelerated renderer");
    for (auto _ : state) loop.frame();
}

// Carry the result to main, which prints it after the run; a ratio of 0 means there is nothing to
// print. Each call of StageOverPlain that gets through overwrites them, so the last one counts.
double g_ratio = 0, g_stageMs = 0, g_plainMs = 0;

// Both programs in turn, frame by frame, so that a busy machine slows both alike;
// the ratio of the medians is the figure that counts.
void StageOverPlain(benchmark::State& state) {
    StageLoop ours;
    PlainLoop plain;
    if (!ours.open() || !plain.open()) return state.SkipWithError("no accelerated renderer");
    std::vector<double> a, b;
    using clock = std::chrono::steady_clock;
    for (auto _ : state) {
        const auto t0 = clock::now();
        ours.frame();
        // One reading ends the stage frame and starts the plain one, so no time falls between the
        // two.
        const auto t1 = clock::now();
        plain.frame();
        const auto t2 = clock::now();
        a.push_back(std::chrono::duration<double, std::milli>(t1 - t0).count());
        b.push_back(std::chrono::duration<double, std::milli>(t2 - t1).count());
    }
    // Sorts the caller's vector in place and takes the upper middle: of 8 values, the fifth.
    auto median = [](std::vector<double>& v) {
        std::sort(v.begin(), v.end());
        return v.empty() ? 0.0 : v[v.size() / 2];
    };
    g_stageMs = median(a);
    g_plainMs = median(b);
    g_ratio = g_plainMs > 0 ? g_stageMs / g_plainMs : 0;
    state.counters["stage_ms"] = g_stageMs;
    state.counters["plain_ms"] = g_plainMs;
    state.counters["ratio"] = g_ratio;
}

// --- start-up -------------------------------------------------------------------------

class ReferenceApp : public stage::Application {
  public:
    // Runs the same scene as StageLoop, so the first frame timed by the host includes building it.
    bool launch() override {
        stage::Director::shared().runWithScene(reference::buildScene(kData, kSpinning));
        return true;
    }
};

double g_startup = 0;

void StartUp(benchmark::State& state) {
    // Measured by SdlApp itself: from the start of open() to the end of the first frame.
    SDL_Quit();
    // main has already started SDL and SDL_ttf; both are shut down so that the start-up does not
    // find them running. The benchmarks above rely on main's start, so this one is registered
    // last.
    TTF_Quit();
    std::vector<double> seconds;
    for (auto _ : state) {
        stage::SdlAppConfig config;
        config.width = kWidth;
        config.height = kHeight;
        stage::SdlApp host(config);
        if (!host.open()) {
            state.SkipWithError("cannot open the window");
            return;
        }
        ReferenceApp app;
        if (!host.launch(app)) state.SkipWithError("launch failed");
        host.runFrame();
        seconds.push_back(host.startupSeconds());
        // Reports the host's own figure as the iteration's time, which leaves close() out of it.
        state.SetIterationTime(host.startupSeconds());
        host.close();
    }
    std::sort(seconds.begin(), seconds.end());
    // In seconds. With the seven iterations set below, this is the fourth of the sorted values.
    g_startup = seconds.empty() ? 0 : seconds[seconds.size() / 2];
    state.counters["median_ms"] = g_startup * 1000;
}

class Collector : public benchmark::ConsoleReporter {
  public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration || run.aggregate_name == "median")
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> times;
};

}  // namespace

// Real time: llvmpipe draws on its own threads, so this thread's CPU time says little.
BENCHMARK(StageFrame)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(PlainFrame)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
// Each iteration draws a frame of both programs, hence a longer minimum time than for either
// alone.
BENCHMARK(StageOverPlain)->Unit(benchmark::kMillisecond)->MinTime(4)->UseRealTime();
// Manual time makes the library use what SetIterationTime was given instead of its own clock.
BENCHMARK(StartUp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

int main(int argc, char** argv) {
    // OpenGL without an X server: EGL on Mesa's llvmpipe.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    // The final 0 keeps a value already in the environment, so another driver can be chosen from
    // the shell. Both variables must be set before SDL_Init reads them.
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "SDL cannot start: %s\n", SDL_GetError());
        return 1;
    }
    stage::FileSystem::shared().setResourceRoot(kData);
    benchmark::RunSpecifiedBenchmarks();
    // Stays silent when a filter on the command line left StageOverPlain out.
    if (g_ratio > 0)
        std::printf(
            "frame, taking turns: stage %.2f ms, plain SDL %.2f ms (medians), ratio %.3f (target <= 1.15)\n",
            g_stageMs, g_plainMs, g_ratio);
    if (g_startup > 0)
        std::printf("start-up to the first presented frame: %.0f ms (target <= 250)\n", g_startup * 1000);
    TTF_Quit();
    SDL_Quit();
    benchmark::Shutdown();
    return 0;
}
