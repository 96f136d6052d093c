/*
 * Gives the SDL tests pictures to compare and a director to draw with. Pictures come from a PNG or
 * from a renderer's pixels, both as tightly packed four-byte pixels, and may be shrunk before
 * compare() measures how far apart they are. The fixture lends its renderer to the shared
 * director, so the director has to let go of it before it is replaced or destroyed.
 */
#include "SdlTestSupport.hpp"

#include <SDL.h>
#include <SDL_image.h>

#include <cstdlib>

#include "HeadlessDrivers.hpp"
#include "stage/resources/FileSystem.hpp"
#include "stage/scene/Director.hpp"

namespace sdltest {

namespace {
// The comma expression yields a bool to initialise, which makes the call run during static
// initialisation, ahead of the SDL_Init in SetUp.
const bool g_drivers = (testsupport::defaultToHeadlessDrivers(), true);
}  // namespace

// Averages each factor x factor block per channel, alpha included. Integer division drops the
// leftover right and bottom edge: a width of 1340 with factor 8 gives 167, leaving 4 columns
// unread. factor must not be zero.
Image Image::shrunk(int factor) const {
    Image out;
    out.width = width / factor;
    out.height = height / factor;
    out.rgba.resize(static_cast<std::size_t>(out.width) * static_cast<std::size_t>(out.height) * 4);
    for (int y = 0; y < out.height; ++y) {
        for (int x = 0; x < out.width; ++x) {
            for (int ch = 0; ch < 4; ++ch) {
                int sum = 0;
                for (int dy = 0; dy < factor; ++dy)
                    for (int dx = 0; dx < factor; ++dx) sum += at(x * factor + dx, y * factor + dy)[ch];
                out.rgba[(static_cast<std::size_t>(y) * static_cast<std::size_t>(out.width) +
                          static_cast<std::size_t>(x)) *
                             4 +
                         static_cast<std::size_t>(ch)] = static_cast<std::uint8_t>(sum / (factor * factor));
            }
        }
    }
    return out;
}

std::optional<Image> loadPng(const std::string& path) {
    SDL_Surface* loaded = IMG_Load(path.c_str());
    if (!loaded) return std::nullopt;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    // Freed before the check below, so a failed conversion does not leak it.
    SDL_FreeSurface(loaded);
    if (!rgba) return std::nullopt;
    Image image;
    image.width = rgba->w;
    image.height = rgba->h;
    image.rgba.resize(static_cast<std::size_t>(rgba->w) * static_cast<std::size_t>(rgba->h) * 4);
    for (int y = 0; y < rgba->h; ++y) {
        // Rows are pitch bytes apart, which can exceed w * 4, so each is copied alone to leave the
        // padding out.
        const auto* row = static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch;
        std::copy(row, row + rgba->w * 4, image.rgba.begin() + static_cast<std::ptrdiff_t>(y) * rgba->w * 4);
    }
    SDL_FreeSurface(rgba);
    return image;
}

Image fromRenderer(stage::SdlRenderer& renderer) {
    Image image;
    image.rgba = renderer.readPixels(&image.width, &image.height);
    return image;
}

Difference compare(const Image& a, const Image& b, int threshold) {
    Difference d;
    // Different sizes report the largest difference instead of failing, and no pixel is read.
    if (a.width != b.width || a.height != b.height) {
        d.meanAbs = 255;
        d.badFraction = 1;
        d.maxAbs = 255;
        return d;
    }
    long long sum = 0, bad = 0;
    const std::size_t pixels = static_cast<std::size_t>(a.width) * static_cast<std::size_t>(a.height);
    for (std::size_t i = 0; i < pixels; ++i) {
        int worst = 0;
        for (std::size_t ch = 0; ch < 3; ++ch) {
            const int diff =
                std::abs(static_cast<int>(a.rgba[i * 4 + ch]) - static_cast<int>(b.rgba[i * 4 + ch]));
            sum += diff;
            worst = std::max(worst, diff);
        }
        // A pixel counts once, by its worst channel: differences of 3, 0 and 9 add 12 to the sum,
        // and with threshold 8 make one bad pixel.
        d.maxAbs = std::max(d.maxAbs, worst);
        if (worst > threshold) ++bad;
    }
    d.meanAbs = static_cast<double>(sum) / static_cast<double>(pixels * 3);
    d.badFraction = static_cast<double>(bad) / static_cast<double>(pixels);
    return d;
}

int LogCollector::count(const std::string& part) const {
    int n = 0;
    // Adds one per matching line, however often the text occurs in it.
    for (const std::string& l : lines) n += l.find(part) != std::string::npos;
    return n;
}

void SoftwareFixture::SetUp() {
    ASSERT_EQ(SDL_Init(SDL_INIT_VIDEO), 0) << SDL_GetError();
    stage::FileSystem::shared().setResourceRoot(SDL_TEST_DATA);
    stage::Director::shared().setDesignResolution({1340, 640},
                                                  stage::ResolutionPolicy::FixedHeight);  // as the game
    resize(1340, 640);
}

void SoftwareFixture::resize(int width, int height) {
    stage::Director& d = stage::Director::shared();
    // The assignment below destroys the old renderer, so the director must drop its pointer first.
    d.setRenderer(nullptr);
    renderer = stage::SdlRenderer::createOffscreen(width, height);
    ASSERT_TRUE(renderer);
    d.setRenderer(renderer.get());
    d.setFrameSize({static_cast<float>(width), static_cast<float>(height)});
}

void SoftwareFixture::TearDown() {
    // The director goes while its renderer still exists, and the renderer while SDL is still
    // running.
    stage::Director::purge();
    renderer.reset();
    SDL_Quit();
}

void SoftwareFixture::frame(float dt) {
    stage::Director::shared().step(dt);
}

std::string outputPath(const std::string& name) {
    return std::string(SDL_TEST_OUTPUT) + "/" + name;
}

}  // namespace sdltest
