// SdlImageDecoder: a sheet comes with the same pixels whether it was fetched ahead or
// not (in bands, top to bottom, as it decodes; in pieces of at most a megabyte when it
// was fetched ahead and is done, so that it never meets its texture whole), and
// decode() gives it whole; a file that is not PngDecoder's goes to
// SDL_image; a broken or missing one says why and gives nothing.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "stage/sdl/SdlImageDecoder.hpp"

namespace {

struct Bands {
    bool ok = false;
    int width = 0, height = 0;
    std::vector<std::pair<int, int>> places;  // first row, rows
    std::vector<std::uint8_t> rgba;
};

Bands inBands(stage::SdlImageDecoder& images, const std::string& path) {
    Bands b;
    b.ok = images.decodeInBands(
        path,
        [&](int w, int h) {
            b.width = w;
            b.height = h;
            b.rgba.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4, 0);
            return true;
        },
        [&](int first, int rows, const std::uint8_t* rgba) {
            b.places.emplace_back(first, rows);
            const std::size_t row = static_cast<std::size_t>(b.width) * 4;
            std::copy(rgba, rgba + static_cast<std::size_t>(rows) * row,
                      b.rgba.begin() + static_cast<std::ptrdiff_t>(static_cast<std::size_t>(first) * row));
        });
    return b;
}

class ImageFiles : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_NE(IMG_Init(IMG_INIT_PNG), 0); }
    void TearDown() override { IMG_Quit(); }
    stage::SdlImageDecoder images;
};

// The bands follow one another from the top row to the bottom one.
void expectCovering(const Bands& b) {
    int next = 0;
    for (const auto& [first, rows] : b.places) {
        EXPECT_EQ(first, next);
        EXPECT_GT(rows, 0);
        next = first + rows;
    }
    EXPECT_EQ(next, b.height);
}

TEST_F(ImageFiles, ASheetComesWithTheSamePixelsFetchedAheadOrNot) {
    const std::string path = std::string(KNOTWORK_RESOURCES) + "/level_select.png";
    const Bands now = inBands(images, path);
    ASSERT_TRUE(now.ok) << images.lastFailure();
    expectCovering(now);

    ASSERT_TRUE(images.prefetch(path));
    for (int i = 0; i < 500 && !images.isDecoded(path); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    ASSERT_TRUE(images.isDecoded(path));
    const Bands ahead = inBands(images, path);
    ASSERT_TRUE(ahead.ok) << images.lastFailure();
    expectCovering(ahead);
    EXPECT_GT(ahead.places.size(), 1u) << "decoded ahead, still handed on a piece at a time";
    for (const auto& [first, rows] : ahead.places)
        EXPECT_LE(static_cast<std::size_t>(rows) * static_cast<std::size_t>(ahead.width) * 4,
                  std::size_t{1} << 20)
            << "the piece from row " << first;
    EXPECT_TRUE(ahead.rgba == now.rgba);
    EXPECT_FALSE(images.isDecoded(path)) << "taken, the file is no longer under way";

    const std::optional<stage::PixelImage> whole = images.decode(path);
    ASSERT_TRUE(whole);
    EXPECT_EQ(whole->width, now.width);
    EXPECT_EQ(whole->height, now.height);
    EXPECT_TRUE(whole->rgba == now.rgba);
}

TEST_F(ImageFiles, AFileNotForThePngDecoderIsSdlImagesAndABrokenOneSaysWhy) {
    const std::string dir = SDL_TEST_OUTPUT;
    // A bitmap: SDL_image's business, one band.
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 3, 2, 32, SDL_PIXELFORMAT_RGBA32);
    ASSERT_NE(s, nullptr);
    SDL_FillRect(s, nullptr, SDL_MapRGBA(s->format, 10, 20, 30, 255));
    const std::string bmp = dir + "/decoder-plain.bmp";
    ASSERT_EQ(SDL_SaveBMP(s, bmp.c_str()), 0);
    SDL_FreeSurface(s);
    const Bands other = inBands(images, bmp);
    ASSERT_TRUE(other.ok) << images.lastFailure();
    EXPECT_EQ(other.places, (std::vector<std::pair<int, int>>{{0, 2}}));
    EXPECT_EQ(other.rgba[0], 10);
    EXPECT_EQ(other.rgba[2], 30);

    // A PNG cut short, and no file at all.
    const std::string sheet = std::string(KNOTWORK_RESOURCES) + "/about_scene.png";
    std::ifstream in(sheet, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    bytes.resize(bytes.size() / 2);
    const std::string cut = dir + "/decoder-cut.png";
    std::ofstream(cut, std::ios::binary) << bytes;
    for (const std::string& path : {cut, dir + "/decoder-none.png"}) {
        const Bands broken = inBands(images, path);
        EXPECT_FALSE(broken.ok) << path;
        EXPECT_FALSE(images.lastFailure().empty()) << path;
        EXPECT_FALSE(images.decode(path)) << path;
    }
}

}  // namespace
