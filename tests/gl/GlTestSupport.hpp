// Helpers for the GL renderer's tests: a fixture with an EGL context current (the test
// is skipped where there is none), in-memory pictures standing in for image files and
// glyphs, and pixel reads.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>

#include "EglContext.hpp"
#include "stage/gl/GlRenderer.hpp"
#include "stage/math/Color.hpp"

namespace gltest {

// Pictures by file name; a name it does not know fails to decode. With `ahead` on,
// a prefetched file counts as decoded at once (a worker that is never late). With
// `bandRows` set, pictures come in bands of that many rows, and with
// `bandsBeforeFailure` set the picture fails after that many bands.
class MemoryImages : public stage::ImageDecoder {
  public:
    [[nodiscard]] std::optional<stage::PixelImage> decode(const std::string& path) override;
    [[nodiscard]] bool decodeInBands(const std::string& path, const BeginPicture& begin,
                                     const TakeBand& band) override;
    bool prefetch(const std::string& path) override;
    [[nodiscard]] bool isDecoded(const std::string& path) const override { return fetched.count(path) != 0; }
    std::map<std::string, stage::PixelImage> files;
    int decodes = 0;
    bool ahead = false;
    std::set<std::string> fetched;
    int bandRows = 0;
    int bandsBeforeFailure = -1;
    std::function<void()> onDecode;  // as each decode begins
};

// Every text becomes a solid white block of 4 x 8 pixels per character.
class BlockGlyphs : public stage::GlyphRasterizer {
  public:
    [[nodiscard]] std::optional<stage::PixelImage> rasterize(const stage::TextRun& run, int pixelSize,
                                                             int wrapPixels) override;
    int rasterizations = 0;
};

// A w x h picture of one colour.
[[nodiscard]] stage::PixelImage plain(int w, int h, stage::Color4B colour);

// The upright quad from (x0, y0) to (x1, y1), corners from the bottom left round.
[[nodiscard]] stage::Quad box(float x0, float y0, float x1, float y1);

class GlFixture : public ::testing::Test {
  protected:
    void SetUp() override;
    void TearDown() override;
    // The pixel at (x, y) of the last frame, y counted up from the bottom row like
    // design space.
    [[nodiscard]] stage::Color4B pixel(int x, int y);

    EglContext egl;
    MemoryImages images;
    BlockGlyphs glyphs;
    std::unique_ptr<stage::GlRenderer> gl;
};

}  // namespace gltest
