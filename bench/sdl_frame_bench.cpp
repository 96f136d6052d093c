// The cost of a frame on the desktop's accelerated path (OpenGL on llvmpipe through
// the offscreen video driver, 1340 x 640): the reference scene plus 60 rotating,
// alpha-blended sprites, updated and drawn by stage, against a plain SDL program that
// draws the same quads with SDL_RenderGeometry, in the same run. Also the start-up:
// SDL, the window, the renderer, the scene's assets and the first presented frame.
//
//     build/release/bench/sdl_frame_bench
//
// Both frame loops end with a one-pixel read-back, so each frame's drawing has really
// finished when the clock stops. At the end the ratio stage / plain is printed (the
// target is 1.15 at most) with the start-up time (target 250 ms).
#include <benchmark/benchmark.h>

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ReferenceScene.hpp"
#include "stage/Application.hpp"
#include "stage/Director.hpp"
#include "stage/FileSystem.hpp"
#include "stage/Log.hpp"
#include "stage/Scene.hpp"
#include "stage/sdl/SdlApp.hpp"
#include "stage/sdl/SdlRenderer.hpp"

namespace {

constexpr int kWidth = 1340, kHeight = 640, kSpinning = 60;
const std::string kData = SDL_BENCH_DATA;

void finish(SDL_Renderer* r) {
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
    benchmark::DoNotOptimize(pixel);
}

SDL_Window* openWindow() {
    SDL_Window* w = SDL_CreateWindow("bench", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    if (!w) std::fprintf(stderr, "no window: %s\n", SDL_GetError());
    return w;
}

// --- stage ------------------------------------------------------------------------

void StageFrame(benchmark::State& state) {
    SDL_Window* window = openWindow();
    SDL_Renderer* sdl =
        window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE)
               : nullptr;
    if (!sdl) {
        state.SkipWithError("no accelerated renderer");
        if (window) SDL_DestroyWindow(window);
        return;
    }
    auto renderer = std::make_unique<stage::SdlRenderer>(sdl);
    stage::Director& d = stage::Director::shared();
    d.setRenderer(renderer.get());
    d.setFrameSize({kWidth, kHeight});
    d.runWithScene(reference::buildScene(kData, kSpinning));
    d.step(0);
    for (auto _ : state) {
        d.step(1.0f / 60);
        finish(sdl);
    }
    state.SetLabel(renderer->driverName() + ", " + std::to_string(renderer->frameStats().drawCalls) +
                   " draw calls");
    stage::Director::purge();
    renderer.reset();
    SDL_DestroyWindow(window);
}

// --- the plain SDL program ----------------------------------------------------------

struct PlainSprite {
    SDL_Texture* texture;  // null: a solid quad
    float u0, v0, u1, v1;
    float w, h;  // pixels
    float x, y;  // centre, pixels, y down
    float scaleX, scaleY;
    float degrees;  // clockwise
    float spin;     // degrees per second
    SDL_Color color;
};

void PlainFrame(benchmark::State& state) {
    SDL_Window* window = openWindow();
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!r) {
        state.SkipWithError("no accelerated renderer");
        if (window) SDL_DestroyWindow(window);
        return;
    }
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_BLEND);
    std::map<std::string, SDL_Texture*> textures;
    auto load = [&](const std::string& name) {
        SDL_Texture*& t = textures[name];
        if (!t) {
            t = IMG_LoadTexture(r, (kData + "/" + name).c_str());
            SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        }
        return t;
    };
    auto text = [&](const char* font, int size, const char* s, int wrap) {
        TTF_Font* f = TTF_OpenFontIndex(font, size, 0);
        TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
        TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
        SDL_Surface* surface =
            wrap ? TTF_RenderUTF8_Blended_Wrapped(f, s, {255, 255, 255, 255}, static_cast<Uint32>(wrap))
                 : TTF_RenderUTF8_Blended(f, s, {255, 255, 255, 255});
        SDL_Texture* t = SDL_CreateTextureFromSurface(r, surface);
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        textures[s] = t;
        SDL_FreeSurface(surface);
        TTF_CloseFont(f);
        return t;
    };
    // The reference scene's items, as a plain program would keep them.
    std::vector<PlainSprite> sprites;
    auto add = [&](SDL_Texture* t, float x, float yUp, float sx, float sy, float deg, float spin,
                   SDL_Color c) {
        int w = 0, h = 0;
        if (t) SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
        sprites.push_back({t, 0, 0, 1, 1, static_cast<float>(w), static_cast<float>(h), x, kHeight - yUp, sx,
                           sy, deg, spin, c});
    };
    add(load("ref_backdrop.png"), 670, 320, 2, 2, 0, 0, {255, 255, 255, 255});
    for (int i = 0; i < 12; ++i) {
        const float fi = static_cast<float>(i);
        const float sy = 0.6f + 0.09f * fi * (i % 4 == 3 ? 0.6f : 1.0f);
        const SDL_Color c = i % 5 == 2 ? SDL_Color{120, 200, 255, 0} : SDL_Color{255, 255, 255, 0};
        add(load(i % 2 ? "ref_gem.png" : "ref_badge.png"), 110 + fi * 102,
            i % 3 == 0 ? 470.0f : (i % 3 == 1 ? 330.0f : 190.0f), 0.6f + 0.09f * fi, sy, fi * 31 - 40, 0,
            {c.r, c.g, c.b, static_cast<Uint8>(255 - i * 15)});
        if (i % 4 == 1) std::swap(sprites.back().u0, sprites.back().u1);
    }
    for (int i = 0; i < kSpinning; ++i) {
        const float fi = static_cast<float>(i);
        add(load(i % 2 ? "ref_badge.png" : "ref_gem.png"), 60 + static_cast<float>((i * 97) % 1220),
            60 + static_cast<float>((i * 53) % 520), 1, 1, fi * 17,
            (i % 2 ? 360.0f : -360.0f) / (2.0f + 0.05f * fi),
            {255, 255, 255, static_cast<Uint8>(110 + (i * 37) % 140)});
    }
    add(nullptr, 670, 320, 1, 1, 0, 0, {255, 255, 255, 150});
    sprites.back().w = 620, sprites.back().h = 210;
    add(text(reference::kKaiFont, 72, "恭喜过关", 0), 670, 365, 1, 1, 0, 0, {150, 40, 20, 255});
    add(text(reference::kLatinFont, 34, "Well done! Level complete", 360), 670, 270, 1, 1, -4, 0,
        {30, 60, 110, 255});

    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    for (auto _ : state) {
        SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
        SDL_RenderClear(r);
        SDL_Texture* current = nullptr;
        auto flush = [&] {
            if (indices.empty()) return;
            SDL_RenderGeometry(r, current, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                               static_cast<int>(indices.size()));
            vertices.clear();
            indices.clear();
        };
        for (PlainSprite& s : sprites) {
            s.degrees += s.spin / 60;
            if (s.texture != current) flush();
            current = s.texture;
            const float a = s.degrees * static_cast<float>(M_PI) / 180, c = std::cos(a), sn = std::sin(a);
            const float hw = s.w * s.scaleX / 2, hh = s.h * s.scaleY / 2;
            const int base = static_cast<int>(vertices.size());
            const float corners[4][4] = {
                {-hw, hh, s.u0, s.v1}, {hw, hh, s.u1, s.v1}, {hw, -hh, s.u1, s.v0}, {-hw, -hh, s.u0, s.v0}};
            for (const auto& k : corners)
                vertices.push_back(
                    {{s.x + k[0] * c - k[1] * sn, s.y + k[0] * sn + k[1] * c}, s.color, {k[2], k[3]}});
            for (int i : {0, 1, 2, 0, 2, 3}) indices.push_back(base + i);
        }
        flush();
        SDL_RenderPresent(r);
        finish(r);
    }
    for (auto& [name, t] : textures) SDL_DestroyTexture(t);
    SDL_DestroyRenderer(r);
    SDL_DestroyWindow(window);
}

// --- start-up -------------------------------------------------------------------------

class ReferenceApp : public stage::Application {
  public:
    bool launch() override {
        stage::Director::shared().runWithScene(reference::buildScene(kData, kSpinning));
        return true;
    }
};

double g_startup = 0;

void StartUp(benchmark::State& state) {
    // Measured by SdlApp itself: from the start of open() to the end of the first frame.
    SDL_Quit();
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
        state.SetIterationTime(host.startupSeconds());
        host.close();
    }
    std::sort(seconds.begin(), seconds.end());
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
BENCHMARK(StartUp)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(7);

int main(int argc, char** argv) {
    // OpenGL without an X server: EGL on Mesa's llvmpipe.
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    if (SDL_Init(SDL_INIT_VIDEO) != 0 || TTF_Init() != 0) {
        std::fprintf(stderr, "SDL cannot start: %s\n", SDL_GetError());
        return 1;
    }
    stage::FileSystem::shared().setResourceRoot(kData);
    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    auto time = [&](const std::string& name) {
        for (const auto& [run, t] : collector.times)
            if (run.rfind(name, 0) == 0) return t;
        return 0.0;
    };
    const double stage = time("StageFrame"), plain = time("PlainFrame");
    if (stage > 0 && plain > 0)
        std::printf("frame: stage %.2f ms, plain SDL %.2f ms, ratio %.3f (target <= 1.15)\n", stage, plain,
                    stage / plain);
    if (g_startup > 0)
        std::printf("start-up to the first presented frame: %.0f ms (target <= 250)\n", g_startup * 1000);
    TTF_Quit();
    SDL_Quit();
    benchmark::Shutdown();
    return 0;
}
