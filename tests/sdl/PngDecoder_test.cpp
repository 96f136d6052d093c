// PngDecoder: every row filter gives back the pixels that were filtered, RGB comes out
// opaque RGBA, kinds it does not read are handed on, broken files say why; a file with
// bands comes a band at a time with the same pixels, one whose band chunk does not fit
// comes whole, and damaged band data is refused; and the game's own sheets decode, in
// bands, to exactly what SDL_image makes of them.
#include <unistd.h>

#include <gtest/gtest.h>

#include <SDL_image.h>
#include <libdeflate.h>
#include <zlib.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "SdlTestSupport.hpp"
#include "stage/resources/PngWriter.hpp"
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

// The rows of `pixels` (bpp 3 or 4), each after its filter byte, row y filtered with
// filters[y % size] as an encoder does.
Bytes filterRows(int w, int h, int bpp, const Bytes& pixels, const std::vector<int>& filters) {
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
    return raw;
}

// A PNG file around a zlib stream; `before` chunks (type, data) come before the image data.
Bytes pngFile(int w, int h, int colourType, const Bytes& packed,
              const std::vector<std::pair<const char*, Bytes>>& before = {}) {
    Bytes file = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
    Bytes header;
    put32(header, static_cast<std::uint32_t>(w));
    put32(header, static_cast<std::uint32_t>(h));
    header.insert(header.end(), {8, static_cast<std::uint8_t>(colourType), 0, 0, 0});
    chunk(file, "IHDR", header);
    for (const auto& [type, data] : before) chunk(file, type, data);
    // Two IDAT chunks: the data may be split anywhere.
    const std::size_t half = packed.size() / 2;
    chunk(file, "IDAT", Bytes(packed.begin(), packed.begin() + static_cast<std::ptrdiff_t>(half)));
    chunk(file, "IDAT", Bytes(packed.begin() + static_cast<std::ptrdiff_t>(half), packed.end()));
    chunk(file, "IEND", {});
    return file;
}

// A PNG file of `pixels` (bpp 3 or 4), row y filtered with filters[y % size];
// `colourType` is written as given.
Bytes encode(int w, int h, int bpp, const Bytes& pixels, const std::vector<int>& filters, int colourType) {
    const Bytes raw = filterRows(w, h, bpp, pixels, filters);
    libdeflate_compressor* deflater = libdeflate_alloc_compressor(6);
    Bytes packed(libdeflate_zlib_compress_bound(deflater, raw.size()));
    packed.resize(libdeflate_zlib_compress(deflater, raw.data(), raw.size(), packed.data(), packed.size()));
    libdeflate_free_compressor(deflater);
    return pngFile(w, h, colourType, packed);
}

// A file as the packer writes the game's sheets: the image data flushed every
// `bandRows` rows, and a "baND" chunk of the row count and where each band starts.
struct Banded {
    Bytes packed;                       // the zlib stream
    std::vector<std::uint32_t> starts;  // each band's first byte in it
};

Banded deflateInBands(const Bytes& raw, std::size_t rowBytes, int h, int bandRows) {
    z_stream z{};
    EXPECT_EQ(deflateInit(&z, 9), Z_OK);
    Banded out;
    Bytes buffer(raw.size() + 1024);
    z.next_out = buffer.data();
    z.avail_out = static_cast<uInt>(buffer.size());
    for (int first = 0; first < h; first += bandRows) {
        const std::size_t done = buffer.size() - z.avail_out;
        out.starts.push_back(done == 0 ? 2 : static_cast<std::uint32_t>(done));
        const int rows = std::min(bandRows, h - first);
        z.next_in = const_cast<Bytef*>(raw.data() + static_cast<std::size_t>(first) * rowBytes);
        z.avail_in = static_cast<uInt>(static_cast<std::size_t>(rows) * rowBytes);
        EXPECT_NE(deflate(&z, first + bandRows < h ? Z_FULL_FLUSH : Z_FINISH), Z_STREAM_ERROR);
    }
    buffer.resize(buffer.size() - z.avail_out);
    deflateEnd(&z);
    out.packed = std::move(buffer);
    return out;
}

Bytes bandChunk(int bandRows, const std::vector<std::uint32_t>& starts) {
    Bytes data;
    put32(data, static_cast<std::uint32_t>(bandRows));
    for (std::uint32_t s : starts) put32(data, s);
    return data;
}

Bytes encodeBanded(int w, int h, int bpp, const Bytes& pixels, const std::vector<int>& filters,
                   int bandRows) {
    const Bytes raw = filterRows(w, h, bpp, pixels, filters);
    const Banded b = deflateInBands(raw, static_cast<std::size_t>(w * bpp) + 1, h, bandRows);
    return pngFile(w, h, bpp == 4 ? 6 : 2, b.packed, {{"baND", bandChunk(bandRows, b.starts)}});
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

// What decodeInBands handed over: the bands' places and the picture they make.
struct Collected {
    PngDecoder::Result result;
    int width = 0, height = 0;
    std::vector<std::pair<int, int>> bands;  // first row, rows
    Bytes rgba;
};

Collected collect(const Bytes& file) {
    Collected c;
    c.result = PngDecoder::decodeInBands(
        file,
        [&](int w, int h) {
            c.width = w;
            c.height = h;
            c.rgba.assign(static_cast<std::size_t>(w * h * 4), 0);
            return true;
        },
        [&](int first, int rows, const std::uint8_t* rgba) {
            c.bands.emplace_back(first, rows);
            std::copy(rgba, rgba + rows * c.width * 4, c.rgba.begin() + first * c.width * 4);
        });
    return c;
}

struct FilterCase {
    const char* name;
    int bpp;
    std::vector<int> filters;
};

class Filters : public ::testing::TestWithParam<FilterCase> {};

TEST_P(Filters, GiveBackThePixelsThatWereFilteredWholeAndInBands) {
    const FilterCase& c = GetParam();
    const int w = 37, h = 11;
    const Bytes pixels = noise(w, h, c.bpp);
    Bytes want;
    for (int i = 0; i < w * h; ++i)
        for (int k = 0; k < 4; ++k)
            want.push_back(k < c.bpp ? pixels[static_cast<std::size_t>(i * c.bpp + k)] : 255);

    const PngDecoder::Result r =
        PngDecoder::decode(encode(w, h, c.bpp, pixels, c.filters, c.bpp == 4 ? 6 : 2));
    ASSERT_EQ(r.kind, PngDecoder::Kind::Decoded) << r.error;
    ASSERT_EQ(r.image.width, w);
    ASSERT_EQ(r.image.height, h);
    EXPECT_TRUE(r.image.rgba == want);

    // Bands of 4 rows: the rows above each band come from the band before.
    const Collected banded = collect(encodeBanded(w, h, c.bpp, pixels, c.filters, 4));
    ASSERT_EQ(banded.result.kind, PngDecoder::Kind::Decoded) << banded.result.error;
    EXPECT_TRUE(banded.result.image.empty());
    EXPECT_EQ(banded.bands, (std::vector<std::pair<int, int>>{{0, 4}, {4, 4}, {8, 3}}));
    EXPECT_TRUE(banded.rgba == want);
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

// A band chunk that does not fit the image data is no reason to refuse a good file:
// it comes whole, as one band.
TEST(PngDecoderBands, AChunkThatDoesNotFitTheDataGivesThePictureWhole) {
    const int w = 9, h = 10, bandRows = 3;
    const Bytes pixels = noise(w, h, 4);
    const Bytes raw = filterRows(w, h, 4, pixels, {4, 1, 2});
    const Banded b = deflateInBands(raw, static_cast<std::size_t>(w * 4) + 1, h, bandRows);
    ASSERT_EQ(b.starts.size(), 4u);
    std::vector<std::uint32_t> reversed = b.starts;
    std::swap(reversed[1], reversed[2]);
    std::vector<std::uint32_t> pastTheEnd = b.starts;
    pastTheEnd.back() = static_cast<std::uint32_t>(b.packed.size());
    std::vector<std::uint32_t> oneShort(b.starts.begin(), b.starts.end() - 1);
    std::vector<std::uint32_t> notAfterTheHeader = b.starts;
    notAfterTheHeader[0] = 0;
    Bytes oddLength = bandChunk(bandRows, b.starts);
    oddLength.push_back(0);
    const struct {
        const char* name;
        Bytes chunk;
    } cases[] = {
        {"NoRows", bandChunk(0, b.starts)},
        {"OneBandShort", bandChunk(bandRows, oneShort)},
        {"OutOfOrder", bandChunk(bandRows, reversed)},
        {"PastTheEnd", bandChunk(bandRows, pastTheEnd)},
        {"NotAfterTheHeader", bandChunk(bandRows, notAfterTheHeader)},
        {"LengthNotInWords", oddLength},
        {"Empty", {}},
    };
    const Collected good = collect(pngFile(w, h, 6, b.packed, {{"baND", bandChunk(bandRows, b.starts)}}));
    ASSERT_EQ(good.bands.size(), 4u);
    for (const auto& c : cases) {
        const Collected got = collect(pngFile(w, h, 6, b.packed, {{"baND", c.chunk}}));
        EXPECT_EQ(got.result.kind, PngDecoder::Kind::Decoded) << c.name << ": " << got.result.error;
        EXPECT_EQ(got.bands, (std::vector<std::pair<int, int>>{{0, h}})) << c.name;
        EXPECT_TRUE(got.rgba == good.rgba) << c.name;
    }
}

// Band data that is damaged is refused, even when earlier bands were handed over.
TEST(PngDecoderBands, DamagedBandDataIsBroken) {
    const int w = 16, h = 12, bandRows = 4;
    const Bytes raw = filterRows(w, h, 4, noise(w, h, 4), {0});
    const Banded b = deflateInBands(raw, static_cast<std::size_t>(w * 4) + 1, h, bandRows);
    Bytes flipped = b.packed;  // a byte of the second band's data
    flipped[(b.starts[1] + b.starts[2]) / 2] ^= 0x5a;
    Bytes badSum = b.packed;  // the stream's Adler-32, its last four bytes
    badSum[badSum.size() - 1] ^= 1;
    for (const Bytes* data : {&flipped, &badSum}) {
        const Collected got = collect(pngFile(w, h, 6, *data, {{"baND", bandChunk(bandRows, b.starts)}}));
        EXPECT_EQ(got.result.kind, PngDecoder::Kind::Broken);
        EXPECT_FALSE(got.result.error.empty());
        EXPECT_FALSE(got.bands.empty()) << "the first band was good";
    }
    // The stream's two-byte header, which no band holds, is refused band by band as it
    // is whole (the fuzz target found the two ways disagreeing): before any band.
    for (const std::uint8_t header : {std::uint8_t{0x23}, std::uint8_t{0x79}, std::uint8_t{0x88}}) {
        Bytes badHeader = b.packed;
        badHeader[0] = header;
        const Bytes file = pngFile(w, h, 6, badHeader, {{"baND", bandChunk(bandRows, b.starts)}});
        const Collected got = collect(file);
        EXPECT_EQ(got.result.kind, PngDecoder::Kind::Broken) << int{header};
        EXPECT_TRUE(got.bands.empty()) << int{header};
        EXPECT_EQ(PngDecoder::decode(file).kind, PngDecoder::Kind::Broken) << int{header};
    }
}

TEST(PngDecoderFiles, TheGamesSheetsComeOutAsSdlImageDecodesThem) {
    ASSERT_NE(IMG_Init(IMG_INIT_PNG), 0);
    for (const char* sheet : {"game_scene.png", "level_select.png", "about_scene.png", "main_scene.png"}) {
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

        // The packer's bands: 64 rows each, the same pixels.
        std::ifstream in(path, std::ios::binary);
        const Bytes file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const Collected banded = collect(file);
        ASSERT_EQ(banded.result.kind, PngDecoder::Kind::Decoded) << sheet << ": " << banded.result.error;
        EXPECT_EQ(banded.bands.size(), static_cast<std::size_t>((reference->height + 63) / 64)) << sheet;
        EXPECT_TRUE(banded.rgba == reference->rgba) << sheet;
    }
    IMG_Quit();
}

}  // namespace

// A folder reports a size of 2^63 - 1 bytes and a sparse file any size at all: the
// decoder takes neither for a picture, and allocates nothing for them.
TEST(PngDecoderFiles, WhatIsNotAPlainFileOfAPicturesSizeIsNotReadAtAll) {
    char pattern[] = "/tmp/png-hostile-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::string dir = pattern;
    const std::string huge = dir + "/huge.png";
    { std::ofstream(huge) << "\x89PNG"; }
    ASSERT_EQ(::truncate(huge.c_str(), 1LL << 40), 0);
    for (const std::string& path : {dir, huge, dir + "/missing.png"}) {
        const PngDecoder::Result whole = PngDecoder::decodeFile(path);
        EXPECT_NE(whole.kind, PngDecoder::Kind::Decoded) << path;
        bool begun = false;
        const PngDecoder::Result banded = PngDecoder::decodeFileInBands(
            path, [&](int, int) { return begun = true; }, [](int, int, const std::uint8_t*) {});
        EXPECT_NE(banded.kind, PngDecoder::Kind::Decoded) << path;
        EXPECT_FALSE(begun) << path;
    }
    ::unlink(huge.c_str());
    ::rmdir(dir.c_str());
}

TEST(PngDecoderFiles, WhatTheWriterWritesSdlImageAndWeReadBackBitForBit) {
    ASSERT_NE(IMG_Init(IMG_INIT_PNG), 0);
    // A real sheet (edges, flat areas, soft alpha), noise that no filter helps, and
    // a picture one pixel wide, where every row's left neighbour is missing.
    const PngDecoder::Result sheet =
        PngDecoder::decodeFile(std::string(KNOTWORK_RESOURCES) + "/main_scene.png");
    ASSERT_EQ(sheet.kind, PngDecoder::Kind::Decoded) << sheet.error;
    stage::PixelImage noise{333, 77, {}};
    noise.rgba.resize(static_cast<std::size_t>(noise.width * noise.height * 4));
    std::uint32_t seed = 12345;
    for (auto& b : noise.rgba) b = static_cast<std::uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
    stage::PixelImage thin{1, 300, {}};
    for (int y = 0; y < thin.height; ++y)
        for (int c = 0; c < 4; ++c) thin.rgba.push_back(static_cast<std::uint8_t>(y * (c + 1)));
    const std::pair<const char*, const stage::PixelImage*> pictures[] = {
        {"sheet", &sheet.image}, {"noise", &noise}, {"thin", &thin}};
    for (const auto& [name, picture] : pictures) {
        SCOPED_TRACE(name);
        const std::string path = sdltest::outputPath(std::string("written-") + name + ".png");
        ASSERT_TRUE(stage::writePng(path, picture->width, picture->height, picture->rgba.data()));
        const PngDecoder::Result ours = PngDecoder::decodeFile(path);
        ASSERT_EQ(ours.kind, PngDecoder::Kind::Decoded) << ours.error;
        EXPECT_TRUE(ours.image.rgba == picture->rgba);
        SDL_Surface* surface = IMG_Load(path.c_str());
        ASSERT_NE(surface, nullptr) << IMG_GetError();
        const std::optional<stage::PixelImage> theirs = stage::sdlSurfacePixels(surface);
        SDL_FreeSurface(surface);
        ASSERT_TRUE(theirs);
        EXPECT_EQ(theirs->width, picture->width);
        EXPECT_TRUE(theirs->rgba == picture->rgba);
    }
}
