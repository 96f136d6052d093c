// frame_ratio_bench: one picture (bench/FramePicture: a 1400 x 640 backdrop, 60 sprites
// turning, scaled and faded, five labels, all but the labels from one sheet) drawn by
// several ways, each frame's time set against the raw call's:
//
// - raw: SDL's renderer with SDL's defaults and one SDL_RenderGeometry call a frame
//   (the labels rasterised once into the sheet's free rows, so everything is one
//   texture); the quads are the game's own, recorded from a director beforehand;
// - SDL's renderer as the game sets it up (the desktop's choices: vsync asked for,
//   unchanged frames skipped, changed boxes redrawn where it batches);
// - ours (the GL ES 2 renderer) as the game sets it up, which redraws only the
//   changed boxes when they cover at most half the window;
// - ours drawing whole frames, and the lever rows: ours drawing whole frames with one
//   saving alone, or all but one.
//
// Every way is a process of its own with one window and one context (ways sharing a
// process took turns on llvmpipe and slowed or sped each other by several times), and
// only one draws at a time: the others wait on a pipe. The windows lie one under
// another, none covering another. Each
// frame is drawn, presented and read back (one pixel, which waits for all its pixels)
// before its clock stops, and every way draws the same frames in the same order: the
// game's ways step their director (actions, updates, drawing), the raw one replays
// the quads. At the end each way's next frame is saved whole and compared with the
// raw one's, so a way that draws less or something else shows. Rounds start at a
// different way each time; the report gives each way's median frame, the 10th-90th
// percentile of its frames, and the median and range of its per-round ratio to raw.
//
// Under a window system (DISPLAY set; bench/frame_ratio.sh starts Xvfb) the windows
// are real ones; without one SDL's offscreen driver draws into EGL pbuffers, where a
// present shows nothing.
//
//     bench/frame_ratio.sh --rounds 7 --frames 120 [--ways 0,1,2,3] [--keep DIR]
//     taskset -c 0,1 bench/frame_ratio.sh                      # on two cores
#include <GLES2/gl2.h>
#include <SDL.h>
#include <SDL_image.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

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

#include "FramePicture.hpp"
#include "stage/core/AutoreleasePool.hpp"
#include "stage/core/Log.hpp"
#include "stage/platform/HeadlessPlatform.hpp"
#include "stage/platform/Renderer.hpp"
#include "stage/platform/TextPlacement.hpp"
#include "stage/resources/FontMetrics.hpp"
#include "stage/resources/Texture.hpp"
#include "stage/scene/Director.hpp"
#include "stage/scene/Scene.hpp"
#include "stage/sdl/SdlGlOutput.hpp"
#include "stage/sdl/SdlGlyphRasterizer.hpp"
#include "stage/sdl/SdlRenderer.hpp"

namespace {

constexpr float kFrame = 1.0f / 60;
constexpr int kWarmFrames = 2;  // each turn, untimed: caches warm again

struct QuietLog : stage::LogSink {
    void write(const std::string&) override {}
};

enum class Kind { Raw, Sdl, Gl };

struct Way {
    std::string name;
    Kind kind;
    bool damage = false;  // ours: changed boxes only (as the game sets it up)
    stage::GlLevers levers;
    bool smooth = true;  // raw: sampled as the game samples (SDL's default is nearest)
    bool vsync = false;  // the game asks for it; in Xvfb SDL's renderer then waits
};

// One draw of a frame, as the director asked for it.
struct Draw {
    stage::Rect source;
    stage::Quad quad;
    stage::Color4B color;
    bool text = false;
    stage::TextRun run;
};

// Keeps what each frame draws, for the raw way to draw it again.
class Recorder : public stage::Renderer {
  public:
    void beginFrame(stage::Size) override { frames.emplace_back(); }
    void endFrame() override {}
    void drawTexture(stage::Texture& texture, const stage::Rect& source, const stage::Quad& quad,
                     stage::Color4B color, bool, bool) override {
        if (texture.getPath() != sheet) stray = texture.getPath();
        frames.back().push_back({source, quad, color, false, {}});
    }
    void drawSolid(const stage::Quad&, stage::Color4B) override { stray = "a solid quad"; }
    void drawText(const stage::TextRun& run, const stage::Quad& box, stage::Color4B color) override {
        frames.back().push_back({{}, box, color, true, run});
    }
    bool beginTarget(stage::RenderTexture&) override { return false; }
    void endTarget(stage::RenderTexture&) override {}
    bool saveTarget(stage::RenderTexture&, const std::string&) override { return false; }

    std::string sheet;
    std::string stray;  // something not from the sheet: the raw way could not draw it in one call
    std::vector<std::vector<Draw>> frames;
};

// The raw way: one texture (the sheet with the labels added), one SDL_RenderGeometry a frame.
class Raw {
  public:
    Raw(SDL_Renderer* renderer, const std::string& sheetPath, std::vector<std::vector<Draw>> frames,
        bool smooth)
        : renderer_(renderer), frames_(std::move(frames)) {
        SDL_Surface* loaded = IMG_Load(sheetPath.c_str());
        SDL_Surface* sheet = loaded ? SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
        if (loaded) SDL_FreeSurface(loaded);
        if (!sheet) return;
        int x = 0, y = picture::kFreeTop, rowHeight = 0;
        for (const auto& frame : frames_)
            for (const Draw& d : frame) {
                if (!d.text || labels_.count(keyOf(d.run))) continue;
                const int size = static_cast<int>(std::lround(d.run.fontSize));
                const int wrap = d.run.dimensions.width > 0 ? static_cast<int>(d.run.dimensions.width) : 0;
                auto image = glyphs_.rasterize(d.run, size, wrap);
                if (!image || image->empty()) continue;
                if (x + image->width > sheet->w) x = 0, y += rowHeight + 2, rowHeight = 0;
                SDL_Surface* from =
                    SDL_CreateRGBSurfaceWithFormatFrom(image->rgba.data(), image->width, image->height, 32,
                                                       image->width * 4, SDL_PIXELFORMAT_RGBA32);
                SDL_SetSurfaceBlendMode(from, SDL_BLENDMODE_NONE);
                SDL_Rect to{x, y, image->width, image->height};
                SDL_BlitSurface(from, nullptr, sheet, &to);
                SDL_FreeSurface(from);
                labels_[keyOf(d.run)] = to;
                x += image->width + 2;
                rowHeight = std::max(rowHeight, image->height);
            }
        fits_ = y + rowHeight <= sheet->h;
        texture_ = SDL_CreateTextureFromSurface(renderer_, sheet);
        if (texture_) SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_BLEND);
        if (texture_ && smooth) SDL_SetTextureScaleMode(texture_, SDL_ScaleModeLinear);
        SDL_FreeSurface(sheet);
    }
    ~Raw() {
        if (texture_) SDL_DestroyTexture(texture_);
    }
    [[nodiscard]] bool ready() const { return texture_ && fits_; }

    // Draws the next recorded frame; presents unless `present` is false.
    void frame(bool present = true) {
        const std::vector<Draw>& draws = frames_[std::min(next_++, frames_.size() - 1)];
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        vertices_.clear();
        indices_.clear();
        const float sw = picture::kSheetWidth, sh = picture::kSheetHeight;
        for (const Draw& d : draws) {
            float u0 = d.source.origin.x / sw, v0 = d.source.origin.y / sh;
            float u1 = d.source.getMaxX() / sw, v1 = d.source.getMaxY() / sh;
            stage::Quad quad = d.quad;
            if (d.text) {
                const auto found = labels_.find(keyOf(d.run));
                if (found == labels_.end()) continue;
                const SDL_Rect& at = found->second;
                const bool boxed = d.run.dimensions.width > 0 && d.run.dimensions.height > 0;
                const stage::Size own = boxed ? d.run.dimensions
                                              : stage::Director::shared().fontMetrics().measure(
                                                    d.run.text, d.run.fontPath, d.run.fontSize);
                const auto p = stage::placeText(d.run, own, at.w, at.h, 1, d.quad);
                if (!p) continue;
                quad = p->quad;
                u0 = (at.x + p->u0 * at.w) / sw, v0 = (at.y + p->v0 * at.h) / sh;
                u1 = (at.x + p->u1 * at.w) / sw, v1 = (at.y + p->v1 * at.h) / sh;
            }
            const SDL_Color c{d.color.r, d.color.g, d.color.b, d.color.a};
            const SDL_FPoint uv[4] = {{u0, v1}, {u1, v1}, {u1, v0}, {u0, v0}};
            const int base = static_cast<int>(vertices_.size());
            for (int i = 0; i < 4; ++i)
                vertices_.push_back(
                    {{quad.corners[i].x, static_cast<float>(picture::kHeight) - quad.corners[i].y},
                     c,
                     uv[i]});
            for (int i : {0, 1, 2, 0, 2, 3}) indices_.push_back(base + i);
        }
        SDL_RenderGeometry(renderer_, texture_, vertices_.data(), static_cast<int>(vertices_.size()),
                           indices_.data(), static_cast<int>(indices_.size()));
        if (present) SDL_RenderPresent(renderer_);
    }

  private:
    static std::string keyOf(const stage::TextRun& run) {
        return run.fontPath + ":" + std::to_string(run.fontSize) + ":" + run.text;
    }

    SDL_Renderer* renderer_;
    std::vector<std::vector<Draw>> frames_;
    std::size_t next_ = 0;
    SDL_Texture* texture_ = nullptr;
    bool fits_ = false;
    std::map<std::string, SDL_Rect> labels_;
    stage::SdlGlyphRasterizer glyphs_;
    std::vector<SDL_Vertex> vertices_;
    std::vector<int> indices_;
};

double median(std::vector<double> v) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

double percentile(std::vector<double> v, double p) {
    if (v.empty()) return 0;
    std::sort(v.begin(), v.end());
    return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

bool readAll(int fd, void* data, std::size_t n) {
    auto* p = static_cast<char*>(data);
    while (n > 0) {
        const ssize_t got = read(fd, p, n);
        if (got <= 0) return false;
        p += got, n -= static_cast<std::size_t>(got);
    }
    return true;
}

bool writeAll(int fd, const void* data, std::size_t n) {
    const auto* p = static_cast<const char*>(data);
    while (n > 0) {
        const ssize_t put = write(fd, p, n);
        if (put <= 0) return false;
        p += put, n -= static_cast<std::size_t>(put);
    }
    return true;
}

// What a way's process reports after its rounds.
struct Totals {
    int skipped = 0;  // frames not drawn as unchanged
    int partial = 0;  // frames redrawn only where they changed
};

// One way in its own process: sets up, then draws a round each time the parent asks
// (a frame count; 0: save the next frame as `picturePath` and stop).
int runWay(const Way& way, int slot, const std::string& sheet, int commands, int replies,
           const std::string& picturePath, int totalFrames) {
    QuietLog quiet;
    stage::setLogSink(&quiet);
    const auto fail = [&](const std::string& why) {
        const int n = static_cast<int>(why.size());
        writeAll(replies, &n, sizeof n);
        writeAll(replies, why.data(), why.size());
        return 1;
    };
    if (!SDL_getenv("DISPLAY")) SDL_setenv("SDL_VIDEODRIVER", "offscreen", 0);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return fail(std::string("SDL cannot start: ") + SDL_GetError());
    IMG_Init(IMG_INIT_PNG);
    stage::HeadlessPlatform platform;
    stage::Director& director = stage::Director::shared();
    director.setPlatform(&platform);
    director.setFrameSize({picture::kWidth, picture::kHeight});

    if (way.kind == Kind::Gl) stage::SdlGlOutput::requestEs2Attributes();
    // Every way's window on screen whole, none over another (each would be spared the
    // pixels another covers), one under the other: they stay mapped and take turns at
    // once.
    const int top = slot * picture::kHeight;
    SDL_Rect screen{};
    if (SDL_getenv("DISPLAY") && (SDL_GetDisplayBounds(0, &screen) != 0 || screen.w < picture::kWidth ||
                                  screen.h < top + picture::kHeight))
        return fail(
            "the screen cannot hold every way's window apart (bench/frame_ratio.sh makes one that does)");
    SDL_Window* window = SDL_CreateWindow(
        way.name.c_str(), 0, top, picture::kWidth, picture::kHeight,
        SDL_WINDOW_BORDERLESS | (way.kind == Kind::Gl ? static_cast<Uint32>(SDL_WINDOW_OPENGL) : 0u));
    if (!window) return fail(std::string("no window: ") + SDL_GetError());
    SDL_PumpEvents();

    std::unique_ptr<stage::SdlRenderer> sdl;
    std::unique_ptr<stage::SdlGlOutput> gl;
    std::unique_ptr<Raw> raw;
    SDL_Renderer* rawRenderer = nullptr;
    std::function<void()> frame;
    std::function<void()> readOnePixel;
    if (way.kind == Kind::Raw) {
        Recorder recorder;
        recorder.sheet = sheet;
        director.setRenderer(&recorder);
        director.runWithScene(picture::build(sheet));
        for (int i = 0; i < totalFrames; ++i) director.step(kFrame);
        if (!recorder.stray.empty())
            return fail("the picture draws " + recorder.stray + ", not from the sheet");
        director.setRenderer(nullptr);
        rawRenderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
        if (!rawRenderer) return fail(std::string("no accelerated renderer: ") + SDL_GetError());
        raw = std::make_unique<Raw>(rawRenderer, sheet, std::move(recorder.frames), way.smooth);
        if (!raw->ready()) return fail("the sheet cannot take the labels");
        frame = [&] { raw->frame(); };
    } else {
        // As the desktop program sets each renderer up for a window (SdlApp::openDrawing).
        if (way.kind == Kind::Sdl) {
            sdl = stage::SdlRenderer::createForWindow(window, way.vsync);
            if (!sdl) return fail("no SDL renderer");
            sdl->setSkipUnchangedFrames(sdl->isBatching());
            sdl->setRedrawOnlyChanges(sdl->isBatching());
            director.setRenderer(sdl.get());
        } else {
            gl = stage::SdlGlOutput::create(window, way.vsync);
            if (!gl) return fail("no OpenGL ES 2 context");
            gl->renderer().setSkipUnchangedFrames(true);
            gl->renderer().setRedrawOnlyChanges(way.damage);
            gl->renderer().setLevers(way.levers);
            director.setRenderer(&gl->renderer());
        }
        director.runWithScene(picture::build(sheet));
        frame = [&] {
            director.step(kFrame);
            stage::AutoreleasePool::current().drain();
        };
    }
    readOnePixel = [&] {
        Uint32 pixel = 0;
        if (gl) {
            glReadPixels(0, 0, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, &pixel);
        } else {
            const SDL_Rect one{0, 0, 1, 1};
            SDL_RenderReadPixels(sdl ? sdl->sdlRenderer() : rawRenderer, &one, SDL_PIXELFORMAT_RGBA32, &pixel,
                                 4);
        }
    };
    const int ok = 0;
    writeAll(replies, &ok, sizeof ok);

    for (int count = 0; readAll(commands, &count, sizeof count);) {
        if (count == 0) break;
        SDL_PumpEvents();
        for (int i = 0; i < kWarmFrames; ++i) {
            frame();
            readOnePixel();
        }
        std::vector<double> times;
        for (int i = 0; i < count; ++i) {
            const auto start = std::chrono::steady_clock::now();
            frame();
            readOnePixel();
            times.push_back(
                std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
        }
        writeAll(replies, times.data(), times.size() * sizeof(double));
    }

    // The next frame, whole, for the parent to compare with the raw way's.
    bool saved = false;
    if (raw) {
        raw->frame(/*present*/ false);
        SDL_Surface* shot =
            SDL_CreateRGBSurfaceWithFormat(0, picture::kWidth, picture::kHeight, 32, SDL_PIXELFORMAT_RGBA32);
        saved = shot &&
                SDL_RenderReadPixels(rawRenderer, nullptr, SDL_PIXELFORMAT_RGBA32, shot->pixels,
                                     shot->pitch) == 0 &&
                IMG_SavePNG(shot, picturePath.c_str()) == 0;
        if (shot) SDL_FreeSurface(shot);
    } else {
        if (sdl) sdl->captureNextFrame(picturePath);
        if (gl) gl->renderer().captureNextFrame(picturePath);
        frame();
        saved = sdl ? sdl->lastCaptureSucceeded() : gl->renderer().lastCaptureSucceeded();
    }
    Totals totals;
    if (sdl) totals = {sdl->totalStats().skippedFrames, sdl->totalStats().partialFrames};
    if (gl) {
        const stage::GlStats& s = gl->renderer().totalStats();
        totals = {s.skippedFrames, s.partialFrames};
    }
    const int status = saved ? 0 : -1;
    writeAll(replies, &status, sizeof status);
    writeAll(replies, &totals, sizeof totals);

    director.setRenderer(nullptr);
    stage::Director::purge();
    raw.reset();
    gl.reset();
    sdl.reset();
    if (rawRenderer) SDL_DestroyRenderer(rawRenderer);
    SDL_DestroyWindow(window);
    IMG_Quit();
    SDL_Quit();
    return 0;
}

// How far two saved frames are apart: the mean difference of a channel (0-255) and
// the share of pixels with a channel more than 32 off.
struct Difference {
    double mean = -1;
    double farShare = 0;
};

Difference compare(const std::string& a, const std::string& b) {
    Difference d;
    SDL_Surface* x = IMG_Load(a.c_str());
    SDL_Surface* y = IMG_Load(b.c_str());
    SDL_Surface* p = x ? SDL_ConvertSurfaceFormat(x, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    SDL_Surface* q = y ? SDL_ConvertSurfaceFormat(y, SDL_PIXELFORMAT_RGBA32, 0) : nullptr;
    if (p && q && p->w == q->w && p->h == q->h) {
        double sum = 0;
        long far = 0;
        for (int row = 0; row < p->h; ++row) {
            const auto* r = static_cast<const std::uint8_t*>(p->pixels) + row * p->pitch;
            const auto* s = static_cast<const std::uint8_t*>(q->pixels) + row * q->pitch;
            for (int col = 0; col < p->w; ++col) {
                int worst = 0;
                for (int c = 0; c < 3; ++c) {
                    const int diff = std::abs(r[col * 4 + c] - s[col * 4 + c]);
                    sum += diff;
                    worst = std::max(worst, diff);
                }
                far += worst > 32;
            }
        }
        const double pixels = static_cast<double>(p->w) * p->h;
        d = {sum / (3 * pixels), static_cast<double>(far) / pixels};
    }
    for (SDL_Surface* s : {x, y, p, q})
        if (s) SDL_FreeSurface(s);
    return d;
}

std::vector<Way> allWays() {
    std::vector<Way> ways;
    ways.push_back({"raw SDL_RenderGeometry, one call", Kind::Raw, false, {}});
    ways.push_back({"raw, SDL's default nearest sampling", Kind::Raw, false, {}, false});
    ways.push_back({"SDL's renderer as the game sets it up", Kind::Sdl, false, {}});
    ways.push_back({"SDL's renderer, vsync as the game asks", Kind::Sdl, false, {}, true, true});
    ways.push_back({"ours as the game sets it up (damage)", Kind::Gl, true, {}});
    ways.push_back({"ours, whole frames", Kind::Gl, false, {}});
    // Each saving alone, and all but one, on whole frames (the picture moves all 60).
    struct Lever {
        const char* name;
        bool stage::GlLevers::*flag;
    };
    const Lever levers[] = {
        {"nearest where exact", &stage::GlLevers::nearestWhereExact},
        {"opaque unblended", &stage::GlLevers::opaqueUnblended},
        {"opaque regions", &stage::GlLevers::opaqueRegions},
        {"plain shader", &stage::GlLevers::plainShader},
    };
    stage::GlLevers none;
    for (const Lever& l : levers) none.*l.flag = false;
    ways.push_back({"ours, whole, no lever", Kind::Gl, false, none});
    for (const Lever& l : levers) {
        stage::GlLevers only = none;
        only.*l.flag = true;
        ways.push_back({std::string("ours, whole, only ") + l.name, Kind::Gl, false, only});
    }
    for (const Lever& l : levers) {
        stage::GlLevers but;
        but.*l.flag = false;
        ways.push_back({std::string("ours, whole, all but ") + l.name, Kind::Gl, false, but});
    }
    return ways;
}

}  // namespace

int main(int argc, char** argv) {
    int rounds = 20, frames = 30;
    std::string keep;
    std::vector<Way> ways = allWays();
    const std::vector<Way> every = ways;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--rounds") == 0) rounds = std::max(1, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--frames") == 0) frames = std::max(10, std::atoi(argv[i + 1]));
        if (std::strcmp(argv[i], "--keep") == 0) keep = argv[i + 1];
        if (std::strcmp(argv[i], "--ways") == 0) {
            // The first is always raw.
            std::vector<Way> chosen{every[0]};
            for (const char* at = argv[i + 1]; *at;) {
                const auto k = static_cast<std::size_t>(std::strtol(at, const_cast<char**>(&at), 10));
                if (k > 0 && k < every.size()) chosen.push_back(every[k]);
                if (*at == ',')
                    ++at;
                else if (*at)
                    ++at;
            }
            ways = chosen;
        }
    }
    if (argc == 2 && std::strcmp(argv[1], "--list") == 0) {
        for (std::size_t k = 0; k < every.size(); ++k) std::printf("%2zu %s\n", k, every[k].name.c_str());
        return 0;
    }
    char temp[] = "/tmp/frame_ratio_XXXXXX";
    const std::string dir = keep.empty() ? (mkdtemp(temp) ? temp : "") : keep;
    if (dir.empty()) {
        std::fprintf(stderr, "frame_ratio_bench: no folder for the sheet\n");
        return 1;
    }
    if (!keep.empty()) mkdir(keep.c_str(), 0755);
    const std::string sheet = dir + "/picture_sheet.png";
    if (const std::string error = picture::writeSheet(SDL_BENCH_DATA, sheet); !error.empty()) {
        std::fprintf(stderr, "frame_ratio_bench: %s\n", error.c_str());
        return 1;
    }
    // Every way draws the same frames: rounds + 1 of them (the first untimed: shaders,
    // textures and llvmpipe's pipelines are made in it), each with its warm frames.
    const int totalFrames = (rounds + 1) * (kWarmFrames + frames) + 1;

    struct Worker {
        pid_t pid = -1;
        int commands = -1, replies = -1;
        std::vector<double> ms, ratios, all;
        std::string picture;
        Totals totals;
    };
    std::vector<Worker> workers(ways.size());
    std::fflush(stdout);
    for (std::size_t k = 0; k < ways.size(); ++k) {
        int down[2], up[2];
        if (pipe(down) != 0 || pipe(up) != 0) return 1;
        workers[k].picture = dir + "/way" + std::to_string(k) + ".png";
        const pid_t pid = fork();
        if (pid == 0) {
            close(down[1]);
            close(up[0]);
            for (std::size_t j = 0; j < k; ++j) close(workers[j].commands), close(workers[j].replies);
            _exit(
                runWay(ways[k], static_cast<int>(k), sheet, down[0], up[1], workers[k].picture, totalFrames));
        }
        close(down[0]);
        close(up[1]);
        workers[k] = {pid, down[1], up[0], {}, {}, {}, workers[k].picture, {}};
        // One at a time: a way setting up must not slow another's.
        int status = 1;
        if (!readAll(workers[k].replies, &status, sizeof status)) status = 1;
        if (status != 0) {
            std::string why(status > 0 ? static_cast<std::size_t>(status) : 0, ' ');
            if (status > 0) readAll(workers[k].replies, why.data(), why.size());
            std::fprintf(stderr, "frame_ratio_bench: %s: %s\n", ways[k].name.c_str(), why.c_str());
            return 1;
        }
    }

    for (int round = 0; round <= rounds; ++round) {
        std::vector<double> roundMs(ways.size());
        for (std::size_t t = 0; t < ways.size(); ++t) {
            const std::size_t k = (t + static_cast<std::size_t>(round)) % ways.size();
            Worker& w = workers[k];
            std::vector<double> times(static_cast<std::size_t>(frames));
            if (!writeAll(w.commands, &frames, sizeof frames) ||
                !readAll(w.replies, times.data(), times.size() * sizeof(double))) {
                std::fprintf(stderr, "frame_ratio_bench: %s stopped\n", ways[k].name.c_str());
                return 1;
            }
            roundMs[k] = median(times);
            if (round > 0) w.all.insert(w.all.end(), times.begin(), times.end());
        }
        if (round == 0) continue;
        for (std::size_t k = 0; k < ways.size(); ++k) {
            workers[k].ms.push_back(roundMs[k]);
            workers[k].ratios.push_back(roundMs[k] / roundMs[0]);
        }
    }
    bool pictures = true;
    for (Worker& w : workers) {
        const int stop = 0;
        int status = -1;
        writeAll(w.commands, &stop, sizeof stop);
        if (!readAll(w.replies, &status, sizeof status) || !readAll(w.replies, &w.totals, sizeof w.totals))
            status = -1;
        pictures = pictures && status == 0;
        int exitStatus = 0;
        waitpid(w.pid, &exitStatus, 0);
    }

    const char* driver = SDL_getenv("DISPLAY") ? "an X server" : "SDL's offscreen driver (no window system)";
    std::printf("%d x %d on %s, %d rounds of %d frames each way, taking turns, one process a way\n",
                picture::kWidth, picture::kHeight, driver, rounds, frames);
    std::printf("%-42s %8s %15s %20s %8s %8s %12s\n", "", "ms/frame", "p10-p90 ms", "ratio to raw [range]",
                "skipped", "partial", "picture diff");
    for (std::size_t k = 0; k < ways.size(); ++k) {
        Worker& w = workers[k];
        const auto [lo, hi] = std::minmax_element(w.ratios.begin(), w.ratios.end());
        const Difference d = k == 0 ? Difference{0, 0} : compare(workers[0].picture, w.picture);
        char diff[32] = "none";
        if (d.mean < 0)
            std::snprintf(diff, sizeof diff, "unreadable");
        else if (k > 0)
            std::snprintf(diff, sizeof diff, "%.2f/%.1f%%", d.mean, 100 * d.farShare);
        std::printf("%-42s %8.3f %7.3f-%-7.3f %8.2f [%.2f-%.2f] %8d %8d %12s\n", ways[k].name.c_str(),
                    median(w.ms), percentile(w.all, 0.1), percentile(w.all, 0.9), median(w.ratios), *lo, *hi,
                    w.totals.skipped, w.totals.partial, diff);
    }
    std::printf("picture diff: mean channel difference to raw's frame / share of pixels more than 32 off\n");
    if (!pictures) std::printf("warning: a way could not save its last frame\n");
    if (keep.empty()) {
        for (Worker& w : workers) std::remove(w.picture.c_str());
        std::remove(sheet.c_str());
        rmdir(dir.c_str());
    }
    return 0;
}
