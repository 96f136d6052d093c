// The game's largest sheets decoded to RGBA by our PNG decoder (libdeflate) and by
// SDL_image (IMG_Load and the conversion to RGBA the renderers need), file read
// included in both. Run: build/<preset>/bench/sdl_png_bench (a Release build for
// figures worth comparing).
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <string>

#include "stage/sdl/PngDecoder.hpp"
#include "stage/sdl/SdlGlyphRasterizer.hpp"

namespace {

const char* const kSheets[] = {"game_scene.png", "main_scene.png", "level_select.png", "game_resoure.png"};

std::string pathOf(const benchmark::State& state) {
    return std::string(KNOTWORK_RESOURCES) + "/" + kSheets[state.range(0)];
}

void ourDecoder(benchmark::State& state) {
    const std::string path = pathOf(state);
    state.SetLabel(kSheets[state.range(0)]);
    for (auto _ : state) {
        const stage::PngDecoder::Result r = stage::PngDecoder::decodeFile(path);
        if (r.kind != stage::PngDecoder::Kind::Decoded) {
            state.SkipWithError(r.error.c_str());
            return;
        }
        benchmark::DoNotOptimize(r.image.rgba.data());
    }
}

void sdlImage(benchmark::State& state) {
    const std::string path = pathOf(state);
    state.SetLabel(kSheets[state.range(0)]);
    IMG_Init(IMG_INIT_PNG);
    for (auto _ : state) {
        SDL_Surface* surface = IMG_Load(path.c_str());
        if (!surface) {
            state.SkipWithError(IMG_GetError());
            return;
        }
        const auto pixels = stage::sdlSurfacePixels(surface);
        SDL_FreeSurface(surface);
        benchmark::DoNotOptimize(pixels->rgba.data());
    }
}

}  // namespace

BENCHMARK(ourDecoder)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK(sdlImage)->DenseRange(0, 3)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
