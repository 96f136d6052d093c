// PngDecoder: every row filter gives back the pixels that were filtered, RGB comes out
// opaque RGBA, kinds it does not read are handed on, broken files say why; and the
// game's own sheets decode to exactly what SDL_image makes of them.
#include <gtest/gtest.h>

#include <SDL_image.h>
#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "SdlTestSupport.hpp"
#include "stage/sdl/PngDecoder.hpp"
#include "stage/sdl/SdlGlyphRasterizer.hpp"

namespace {

using stage::PngDecoder;
using Bytes = std::vector<std::uint8_t>;

void put32(Bytes& out, std::uint32_t v) {
    for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<std::uint8_t>(v >> shift));
}

void chunk(Bytes& out, const char* type, const Bytes& data) {
    put32(out, static_cast<std::uint32_t>(data.size()));
    Bytes typed(type, type + 4);
    typed.insert(typed.end(), data.begin(), data.end());
    out.insert(out.end(), typed.begin(), typed.end());
    put32(out, libdeflate_crc32(0, typed.data(), typed.size()));
}

int paeth(int a, int b, int c) {
    const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : (pb <= pc ? b : c);
}

// A PNG file of `pixels` (bpp 3 or 4), row y filtered with filters[y % size] as an
// encoder does; `colourType` is written as given.
Bytes encode(int w, int h, int bpp, const Bytes& pixels, const std::vector<int>& filters, int colourType) {
    const std::size_t stride = static_cast<std::size_t>(w) * static_cast<std::size_t>(bpp);
    Bytes raw;
    for (int y = 0; y < h; ++y) {
        const int f = filters[static_cast<std::size_t>(y) % filters.size()];
        raw.push_back(static_cast<std::uint8_t>(f));
        const std::uint8_t* row = pixels.data() + static_cast<std::size_t>(y) * stride;
        const std::uint8_t* up = y > 0 ? row - stride : nullptr;
        for (std::size_t i = 0; i < stride; ++i) {
            const int a = i >= static_cast<std::size_t>(bpp) ? row[i - bpp] : 0;
            const int b = up ? up[i] : 0;
            const int c = up && i >= static_cast<std::size_t>(bpp) ? up[i - bpp] : 0;
            const int predicted = f == 0   ? 0
                                  : f == 1 ? a
                                  : f == 2 ? b
                                  : f == 3 ? (a + b) / 2
                                           : paeth(a, b, c);
            raw.push_back(static_cast<std::uint8_t>(row[i] - predicted));
        }
    }
    libdeflate_compressor* deflater = libdeflate_alloc_compressor(6);
    Bytes packed(libdeflate_zlib_compress_bound(deflater, raw.size()));
    packed.resize(libdeflate_zlib_compress(deflater, raw.data(), raw.size(), packed.data(), packed.size()));
    libdeflate_free_compressor(deflater);

    Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    put32(header, static_cast<std::uint32_t>(w));
    put32(header, static_cast<std::uint32_t>(h));
    header.insert(header.end(), {8, static_cast<std::uint8_t>(colourType), 0, 0, 0});
    chunk(file, "IHDR", header);
    // Two IDAT chunks: the data may be split anywhere.
    const std::size_t half = packed.size() / 2;
    chunk(file, "IDAT", Bytes(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(half)));
    chunk(file, "IDAT", Bytes(packed.begin() + static_cast<std::ptrdiff_t>(half), packed.end()));
    chunk(file, "IEND", {});
    return file;
}

// Pixels whose neighbours differ, so that every filter predicts something.
Bytes noise(int w, int h, int bpp) {
    Bytes p(static_cast<std::size_t>(w * h * bpp));
    std::uint32_t s = 12345;
    for (std::uint8_t& v : p) {
        s = s * 1103515245u + 12345u;
        v = static_cast<std::uint8_t>(s >> 16);
    }
    return p;
}

struct FilterCase {
    const char* name;
    int bpp;
    std::vector<int> filters;
};

class Filters : public ::testing::TestWithParam<FilterCase> {};

TEST_P(Filters, GiveBackThePixelsThatWereFiltered) {
    const FilterCase& c = GetParam();
    const int w = 37, h = 11;
    const Bytes pixels = noise(w, h, c.bpp);
    const PngDecoder::Result r =
        PngDecoder::decode(encode(w, h, c.bpp, pixels, c.filters, c.bpp == 4 ? 6 : 2));
    ASSERT_EQ(r.kind, PngDecoder::Kind::Decoded) << r.error;
    ASSERT_EQ(r.image.width, w);
    ASSERT_EQ(r.image.height, h);
    ASSERT_EQ(r.image.rgba.size(), static_cast<std::size_t>(w * h * 4));
    for (int i = 0; i < w * h; ++i) {
        for (int k = 0; k < 4; ++k) {
            const std::uint8_t want = k < c.bpp ? pixels[static_cast<std::size_t>(i * c.bpp + k)] : 255;
            ASSERT_EQ(r.image.rgba[static_cast<std::size_t>(i * 4 + k)], want)
                << "pixel " << i << " byte " << k;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, Filters,
                         ::testing::Values(FilterCase{"NoneRgba", 4, {0}}, FilterCase{"SubRgba", 4, {1}},
                                           FilterCase{"UpRgba", 4, {2}}, FilterCase{"AverageRgba", 4, {3}},
                                           FilterCase{"PaethRgba", 4, {4}},
                                           FilterCase{"EachInTurnRgba", 4, {4, 3, 2, 1, 0}},
                                           FilterCase{"EachInTurnRgb", 3, {0, 1, 2, 3, 4}},
                                           FilterCase{"PaethRgb", 3, {4}}),
                         [](const ::testing::TestParamInfo<FilterCase>& p) { return p.param.name; });

struct FileCase {
    const char* name;
    Bytes file;
    PngDecoder::Kind kind;
};

Bytes withByte(Bytes file, std::size_t at, std::uint8_t value) {
    file[at] = value;
    return file;
}

std::vector<FileCase> fileCases() {
    const Bytes good = encode(4, 3, 4, noise(4, 3, 4), {0}, 6);
    Bytes cut = good;
    cut.resize(good.size() - 30);  // the second IDAT runs past the end
    Bytes badFilter = encode(4, 3, 4, noise(4, 3, 4), {7}, 6);
    return {
        {"NotAPng", Bytes{'G', 'I', 'F', '8', '9', 'a', 0, 0}, PngDecoder::Kind::Other},
        {"Palette", encode(4, 3, 3, noise(4, 3, 3), {0}, 3), PngDecoder::Kind::Other},
        {"Interlaced", withByte(good, 8 + 8 + 12, 1), PngDecoder::Kind::Other},
        {"SixteenBit", withByte(good, 8 + 8 + 8, 16), PngDecoder::Kind::Other},
        {"CutShort", cut, PngDecoder::Kind::Broken},
        {"UnknownFilter", badFilter, PngDecoder::Kind::Broken},
        {"TooWide", withByte(good, 8 + 8, 0x7f), PngDecoder::Kind::Broken},
        // About 16100 x 16100 claimed by a few bytes of data: refused, not allocated.
        {"TooTallForItsData", withByte(withByte(good, 8 + 8 + 2, 0x3f), 8 + 8 + 6, 0x3f),
         PngDecoder::Kind::Broken},
    };
}

TEST(PngDecoderFiles, KindsItDoesNotReadAreHandedOnAndBrokenOnesSayWhy) {
    for (const FileCase& c : fileCases()) {
        const PngDecoder::Result r = PngDecoder::decode(c.file);
        EXPECT_EQ(r.kind, c.kind) << c.name;
        EXPECT_EQ(r.error.empty(), c.kind != PngDecoder::Kind::Broken) << c.name << ": " << r.error;
        EXPECT_TRUE(r.image.empty()) << c.name;
    }
}

TEST(PngDecoderFiles, TheGamesSheetsComeOutAsSdlImageDecodesThem) {
    ASSERT_NE(IMG_Init(IMG_INIT_PNG), 0);
    for (const char* sheet : {"game_scene.png", "level_select.png", "about_scene.png"}) {
        const std::string path = std::string(KNOTWORK_RESOURCES) + "/" + sheet;
        const PngDecoder::Result r = PngDecoder::decodeFile(path);
        ASSERT_EQ(r.kind, PngDecoder::Kind::Decoded) << sheet << ": " << r.error;
        SDL_Surface* surface = IMG_Load(path.c_str());
        ASSERT_NE(surface, nullptr) << IMG_GetError();
        const std::optional<stage::PixelImage> reference = stage::sdlSurfacePixels(surface);
        SDL_FreeSurface(surface);
        ASSERT_TRUE(reference);
        EXPECT_EQ(r.image.width, reference->width) << sheet;
        EXPECT_EQ(r.image.height, reference->height) << sheet;
        EXPECT_TRUE(r.image.rgba == reference->rgba) << sheet;
    }
    IMG_Quit();
}

}  // namespace
