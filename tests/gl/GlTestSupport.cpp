/*
 * Backs the GL renderer's tests with in-memory pictures and block glyphs, and counts the calls
 * that reach them. The fixture opens the context, hands both sources to the renderer and draws
 * offscreen at 64 x 64, so a test can read single pixels back.
 */
#include "GlTestSupport.hpp"

#include <algorithm>

namespace gltest {

std::optional<stage::PixelImage> MemoryImages::decode(const std::string& path) {
    ++decodes;
    if (onDecode) onDecode();
    // Decoding uses up the prefetch, even for an unknown name, so isDecoded() turns false until
    // the next prefetch.
    fetched.erase(path);
    const auto it = files.find(path);
    if (it == files.end()) return std::nullopt;
    return it->second;
}

bool MemoryImages::decodeInBands(const std::string& path, const BeginPicture& begin, const TakeBand& band) {
    if (bandRows <= 0) return ImageDecoder::decodeInBands(path, begin, band);
    const std::optional<stage::PixelImage> image = decode(path);
    if (!image || !begin(image->width, image->height)) return false;
    const std::size_t row = static_cast<std::size_t>(image->width) * 4;
    int handed = 0;
    for (int first = 0; first < image->height; first += bandRows, ++handed) {
        // Checked before each band: the default -1 never matches, and a picture whose bands run
        // out at exactly this count still succeeds.
        if (handed == bandsBeforeFailure) return false;
        // The last band may be shorter: 10 rows in bands of 4 go out as 4, 4 and 2.
        band(first, std::min(bandRows, image->height - first),
             image->rgba.data() + static_cast<std::size_t>(first) * row);
    }
    return true;
}

bool MemoryImages::prefetch(const std::string& path) {
    if (!ahead) return false;
    fetched.insert(path);
    return true;
}

std::optional<stage::PixelImage> BlockGlyphs::rasterize(const stage::TextRun& run, int, int) {
    ++rasterizations;
    return plain(4 * static_cast<int>(run.text.size()), 8, {255, 255, 255, 255});
}

stage::PixelImage plain(int w, int h, stage::Color4B colour) {
    stage::PixelImage image{w, h, {}};
    for (int i = 0; i < w * h; ++i)
        for (std::uint8_t c : {colour.r, colour.g, colour.b, colour.a}) image.rgba.push_back(c);
    return image;
}

stage::Quad box(float x0, float y0, float x1, float y1) {
    return {{stage::Vec2(x0, y0), stage::Vec2(x1, y0), stage::Vec2(x1, y1), stage::Vec2(x0, y1)}};
}

void GlFixture::SetUp() {
    if (!egl.open()) GTEST_SKIP() << "no OpenGL ES 2 through EGL here: " << egl.error();
    gl = std::make_unique<stage::GlRenderer>(images, glyphs);
    ASSERT_TRUE(gl->isReady());
    ASSERT_TRUE(gl->setOffscreenOutput(64, 64));
}

void GlFixture::TearDown() {
    // The renderer goes first, while the context its GL calls need is still open.
    gl.reset();
    egl.close();
}

stage::Color4B GlFixture::pixel(int x, int y) {
    const stage::PixelImage image = gl->readPixels();
    if (image.empty()) return {};
    // Rows are stored top first, so y is flipped: in a 64-row picture y = 0 reads row 63.
    const std::uint8_t* p =
        &image.rgba[(static_cast<std::size_t>(image.height - 1 - y) * static_cast<std::size_t>(image.width) +
                     static_cast<std::size_t>(x)) *
                    4];
    return {p[0], p[1], p[2], p[3]};
}

}  // namespace gltest
