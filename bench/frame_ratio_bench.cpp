// frame_ratio_bench: one picture, three ways of drawing it, in one process, taking
// turns round after round, each frame's time set against the raw call's:
//
// - raw: SDL_RenderGeometry straight, on a renderer made with SDL's defaults, one call
//   for each run of quads of one texture; the quads are the very ones the game draws
//   (recorded from the director beforehand, a frame of them for each frame of the
//   round), the labels rasterised once;
// - sdl: the game's SdlRenderer as the desktop sets it up (SDL's fixed pipeline);
// - gl: ours, the GL renderer, as the desktop sets it up.
// The picture is the SDL backend's reference scene (a 1340 x 640 backdrop, a dozen
// tinted and turned sprites, a translucent panel) with 60 more sprites turning, scaled
// and alpha-blended, and five labels, on SDL's offscreen driver (Mesa's llvmpipe).
// The game's two ways step the director too (actions, updates, drawing), the raw one
// only draws: what the engine costs beyond the drawing is counted against it.
//
// A frame ends when its pixels are there (a one-pixel read-back for SDL's renderers,
// glFinish for ours). Each round draws --frames frames each way after a few untimed
// ones; the report gives, for each way, the median frame and the median of the rounds'
// ratios to raw, with their lowest and highest. The lever rows draw ours with one of
// its savings turned off, to show what each is worth alone.
//
//     build/release/bench/frame_ratio_bench --rounds 7 --frames 120
//     taskset -c 0,1 build/release/bench/frame_ratio_bench        # on two cores
#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "ReferenceScene.hpp"
#include "stage/core/AutoreleasePool.hpp"
#include "stage/core/Log.hpp"
#include "stage/platform/HeadlessPlatform.hpp"
#include "stage/platform/Renderer.hpp"
#include "stage/platform/TextPlacement.hpp"
#include "stage/resources/FileSystem.hpp"
#include "stage/resources/FontMetrics.hpp"
#include "stage/resources/Texture.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/sdl/SdlGlOutput.hpp"
#include "stage/sdl/SdlGlyphRasterizer.hpp"
#include "stage/sdl/SdlRenderer.hpp"

namespace {

constexpr int kWidth = 1340, kHeight = 640;
constexpr float kFrame = 1.0f / 60;

struct QuietLog : stage::LogSink {
    void write(const std::string&) override {}
};

// One draw of a frame, as the director asked for it.
struct Draw {
    std::string path;  // empty: solid colour or text
    stage::Rect source;
    stage::Quad quad;
    stage::Color4B color;
    bool flipX = false, flipY = false;
    bool text = false;
    stage::TextRun run;
};

// Keeps what each frame draws, for the raw way to draw it again.
class Recorder : public stage::Renderer {
  public:
    void beginFrame(stage::Size) override { frames.emplace_back(); }
    void endFrame() override {}
    void drawTexture(stage::Texture& texture, const stage::Rect& source, const stage::Quad& quad,
                     stage::Color4B color, bool flipX, bool flipY) override {
        frames.back().push_back({texture.getPath(), source, quad, color, flipX, flipY, false, {}});
    }
    void drawSolid(const stage::Quad& quad, stage::Color4B color) override {
        frames.back().push_back({"", {}, quad, color, false, false, false, {}});
    }
    void drawText(const stage::TextRun& run, const stage::Quad& box, stage::Color4B color) override {
        frames.back().push_back({"", {}, box, color, false, false, true, run});
    }
    bool beginTarget(stage::RenderTexture&) override { return false; }
    void endTarget(stage::RenderTexture&) override {}
    bool saveTarget(stage::RenderTexture&, const std::string&) override { return false; }

    std::vector<std::vector<Draw>> frames;
};

// The raw way: SDL's renderer with its defaults, SDL_RenderGeometry and nothing else.
class Raw {
  public:
    Raw(SDL_Renderer* renderer, std::vector<std::vector<Draw>> frames)
        : renderer_(renderer), frames_(std::move(frames)) {}
    ~Raw() {
        for (auto& [key, texture] : textures_) SDL_DestroyTexture(texture);
    }

    void frame() {
        const std::vector<Draw>& draws = frames_[next_++ % frames_.size()];
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        vertices_.clear();
        indices_.clear();
        SDL_Texture* run = nullptr;
        for (const Draw& d : draws) {
            int tw = 1, th = 1;
            SDL_Texture* t = textureOf(d, &tw, &th);
            float u0 = 0, v0 = 0, u1 = 0, v1 = 0;
            stage::Quad quad = d.quad;
            if (d.text) {
                const bool boxed = d.run.dimensions.width > 0 && d.run.dimensions.height > 0;
                const stage::Size own = boxed ? d.run.dimensions
                                              : stage::Director::shared().fontMetrics().measure(
                                                    d.run.text, d.run.fontPath, d.run.fontSize);
                const auto p = stage::placeText(d.run, own, tw, th, 1, d.quad);
                if (!p || !t) continue;
                quad = p->quad;
                u0 = p->u0, v0 = p->v0, u1 = p->u1, v1 = p->v1;
            } else if (t) {
                u0 = d.source.origin.x / static_cast<float>(tw),
                v0 = d.source.origin.y / static_cast<float>(th);
                u1 = d.source.getMaxX() / static_cast<float>(tw),
                v1 = d.source.getMaxY() / static_cast<float>(th);
                if (d.flipX) std::swap(u0, u1);
                if (d.flipY) std::swap(v0, v1);
            }
            if (t != run && !indices_.empty()) submit(run);
            run = t;
            const SDL_Color c{d.color.r, d.color.g, d.color.b, d.color.a};
            const SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
            const int base = static_cast<int>(vertices_.size());
            for (int i = 0; i < 4; ++i)
                vertices_.push_back(
                    {{quad.corners[i].x, static_cast<float>(kHeight) - quad.corners[i].y}, c, uv[i]});
            for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
        }
        if (!indices_.empty()) submit(run);
        SDL_RenderPresent(renderer_);
    }

  private:
    void submit(SDL_Texture* texture) {
        SDL_RenderGeometry(renderer_, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
        vertices_.clear();
        indices_.clear();
    }
    SDL_Texture* textureOf(const Draw& d, int* w, int* h) {
        const std::string key =
            d.text ? "text:" + d.run.fontPath + ":" + std::to_string(d.run.fontSize) + ":" + d.run.text
                   : d.path;
        if (key.empty()) return nullptr;
        auto found = textures_.find(key);
        if (found == textures_.end()) {
            SDL_Texture* t = nullptr;
            if (d.text) {
                const int size = static_cast<int>(std::lround(d.run.fontSize));
                const int wrap = d.run.dimensions.width > 0 ? static_cast<int>(d.run.dimensions.width) : 0;
                if (auto image = glyphs_.rasterize(d.run, size, wrap); image && !image->empty()) {
                    t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                          image->width, image->height);
                    SDL_UpdateTexture(t, nullptr, image->rgba.data(), image->width * 4);
                }
            } else {
                t = IMG_LoadTexture(renderer_, d.path.c_str());
            }
            if (t) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
            found = textures_.emplace(key, t).first;
        }
        if (found->second) SDL_QueryTexture(found->second, nullptr, nullptr, w, h);
        return found->second;
    }

    SDL_Renderer* renderer_;
    std::vector<std::vector<Draw>> frames_;
    std::size_t next_ = 0;
    std::map<std::string, SDL_Texture*> textures_;
    stage::SdlGlyphRasterizer glyphs_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

stage::Scene* sixtySprites() {
    stage::Scene* scene = reference::buildScene(SDL_BENCH_DATA, 60);
    reference::addBusyLabels(scene);
    return scene;
}

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

void syncSdl(SDL_Renderer* r) {
    Uint32 pixel = 0;
    const SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(r, &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 7, frames = 120;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(10, std::atoi(argv[i + 1]));
    }
    QuietLog quiet;
    stage::setLogSink(&quiet);
    SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        std::fprintf(stderr, "frame_ratio_bench: SDL cannot start: %s\n", SDL_GetError());
        return 1;
    }
    IMG_Init(IMG_INIT_PNG);
    stage::HeadlessPlatform platform;
    stage::Director& director = stage::Director::shared();
    director.setPlatform(&platform);
    director.setFrameSize({kWidth, kHeight});
    stage::FileSystem::shared().setResourceRoot(SDL_BENCH_DATA);

    // The raw way first, on SDL's defaults (the game's renderer sets a hint).
    SDL_Window* rawWindow = SDL_CreateWindow("raw", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    SDL_Renderer* rawRenderer =
        rawWindow ? SDL_CreateRenderer(rawWindow, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    SDL_Window* sdlWindow = SDL_CreateWindow("sdl", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN);
    std::unique_ptr<stage::SdlRenderer> sdl =
        sdlWindow ? stage::SdlRenderer::createForWindow(sdlWindow, false) : nullptr;
    if (sdl) sdl->setSkipUnchangedFrames(sdl->isBatching());
    stage::SdlGlOutput::requestEs2Attributes();
    SDL_Window* glWindow =
        SDL_CreateWindow("gl", 0, 0, kWidth, kHeight, SDL_WINDOW_HIDDEN | SDL_WINDOW_OPENGL);
    std::unique_ptr<stage::SdlGlOutput> gl = glWindow ? stage::SdlGlOutput::create(glWindow, false) : nullptr;
    if (!rawRenderer || !sdl || !gl) {
        std::fprintf(stderr, "frame_ratio_bench: needs SDL's OpenGL renderer and GL ES 2 (Mesa): %s\n",
                     SDL_GetError());
        return 1;
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(rawRenderer, &info);

    // What the picture's frames draw, recorded once.
    Recorder recorder;
    director.setRenderer(&recorder);
    director.runWithScene(sixtySprites());
    for (int i = 0; i < frames + 20; ++i) director.step(kFrame);
    Raw raw(rawRenderer, recorder.frames);

    struct Way {
        const char* name;
        std::function<void()> setUp;  // before its turn in each round
        std::function<void()> frame;
        std::vector<double> ms;      // median frame of each round
        std::vector<double> ratios;  // to raw, each round
    };
    const auto ours = [&](std::function<void(stage::GlRenderer&)> levers) {
        return [&director, &gl, levers] {
            gl->activate();
            stage::GlRenderer& r = gl->renderer();
            r.setSkipUnchangedFrames(true);
            r.setRedrawOnlyChanges(true);
            r.setLevers({});
            if (levers) levers(r);
            director.setRenderer(&r);
        };
    };
    const auto glFrame = [&] {
        director.step(kFrame);
        gl->renderer().finish();
    };
    std::vector<Way> ways;
    ways.push_back({"raw SDL_RenderGeometry",
                    [] {},
                    [&] {
                        raw.frame();
                        syncSdl(rawRenderer);
                    },
                    {},
                    {}});
    ways.push_back({"SDL's renderer as the game sets it up",
                    [&] { director.setRenderer(sdl.get()); },
                    [&] {
                        director.step(kFrame);
                        syncSdl(sdl->sdlRenderer());
                    },
                    {},
                    {}});
    ways.push_back({"ours (GL ES 2)", ours(nullptr), glFrame, {}, {}});
    // Ours with one saving turned off.
    const auto without = [&](const char* name,
                             std::function<void(stage::GlRenderer&, stage::GlLevers&)> off) {
        ways.push_back({name,
                        ours([off](stage::GlRenderer& r) {
                            stage::GlLevers levers;
                            off(r, levers);
                            r.setLevers(levers);
                        }),
                        glFrame,
                        {},
                        {}});
    };
    without("ours, smooth sampling everywhere",
            [](stage::GlRenderer&, stage::GlLevers& l) { l.nearestWhereExact = false; });
    without("ours, blending every quad",
            [](stage::GlRenderer&, stage::GlLevers& l) { l.opaqueUnblended = false; });
    without("ours, smooth and blended everywhere", [](stage::GlRenderer&, stage::GlLevers& l) {
        l.nearestWhereExact = false;
        l.opaqueUnblended = false;
    });
    without("ours, redrawing whole frames",
            [](stage::GlRenderer& r, stage::GlLevers&) { r.setRedrawOnlyChanges(false); });

    // --ways 0,1,2: only some of them (the first is always raw).
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--ways") != 0) continue;
        std::vector<Way> chosen;
        for (const char* at = argv[i + 1]; *at;) {
            const auto k = static_cast<std::size_t>(std::strtol(at, const_cast<char**>(&at), 10));
            if (k < ways.size()) chosen.push_back(ways[k]);
            if (*at == ',') ++at;
        }
        if (!chosen.empty()) ways = chosen;
    }
    director.setRenderer(sdl.get());
    director.replaceScene(sixtySprites());
    director.step(kFrame);
    // Round 0 is untimed: each way's textures, shaders and llvmpipe's compiled
    // pipelines are made in it, which took a first timed round out of all measure.
    for (int round = 0; round <= rounds; ++round) {
        for (Way& way : ways) {
            way.setUp();
            for (int i = 0; i < 10; ++i) way.frame();  // textures made, caches warm
            std::vector<double> times;
            for (int i = 0; i < frames; ++i) {
                const auto start = std::chrono::steady_clock::now();
                way.frame();
                times.push_back(
                    std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                        .count());
            }
            if (round > 0) way.ms.push_back(median(times));
            stage::AutoreleasePool::current().drain();
        }
        if (round > 0)
            for (Way& way : ways) way.ratios.push_back(way.ms.back() / ways[0].ms.back());
    }

    // A skipped frame costs nothing: any would make the game's ways look faster than they draw.
    const int skipped = gl->renderer().totalStats().skippedFrames + sdl->totalStats().skippedFrames;
    if (skipped)
        std::printf("warning: %d frames were skipped as unchanged; the ratios flatter us\n", skipped);
    std::printf("%d x %d on %s (raw: SDL's %s renderer), %d rounds of %d frames each way, taking turns\n",
                kWidth, kHeight, gl->rendererName().c_str(), info.name, rounds, frames);
    std::printf("%-40s %10s %26s\n", "", "ms/frame", "ratio to raw [range]");
    for (Way& way : ways) {
        const auto [lo, hi] = std::minmax_element(way.ratios.begin(), way.ratios.end());
        std::printf("%-40s %10.3f %14.2f [%.2f-%.2f]\n", way.name, median(way.ms), median(way.ratios), *lo,
                    *hi);
    }
    director.setRenderer(nullptr);
    stage::Director::purge();
    gl.reset();
    sdl.reset();
    SDL_DestroyRenderer(rawRenderer);
    SDL_DestroyWindow(glWindow);
    SDL_DestroyWindow(sdlWindow);
    SDL_DestroyWindow(rawWindow);
    IMG_Quit();
    SDL_Quit();
    return 0;
}
