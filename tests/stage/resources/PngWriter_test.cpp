/*
 * Writes images through the PNG writer and takes the resulting files apart again with a small
 * decoder kept in the test itself. The file's bytes pass through readChunks, the IDAT payload
 * through inflateRows, and the filtered rows through unfilter, which yields pixels to compare with
 * the source. The helpers report mismatches as test expectations while they decode, so a bad
 * checksum is reported even where the pixels come out right. Further tests cover refused calls
 * and, where deflate is built in, the compressed size.
 */
#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#if defined(STAGE_PNG_DEFLATE)
#include <libdeflate.h>
#endif

#include "CapturingSink.hpp"
#include "TempFolder.hpp"
#include "stage/core/Log.hpp"
#include "stage/resources/ImageInfo.hpp"
#include "stage/resources/PngWriter.hpp"

using namespace stage;

namespace {

// Big-endian read; the caller makes sure four bytes exist at `at`. Each char goes through uint8_t
// first because char may be signed: 0x89 would otherwise widen to 0xFFFFFF89 and fill the higher
// bytes with ones.
std::uint32_t be32(const std::string& s, std::size_t at) {
    return (std::uint32_t(std::uint8_t(s[at])) << 24) | (std::uint32_t(std::uint8_t(s[at + 1])) << 16) |
           (std::uint32_t(std::uint8_t(s[at + 2])) << 8) | std::uint32_t(std::uint8_t(s[at + 3]));
}

// Bit by bit, independent of the writer's table.
std::uint32_t slowCrc32(const std::string& bytes) {
    std::uint32_t crc = 0xFFFFFFFFu;
    for (const char c : bytes) {
        crc ^= std::uint8_t(c);
        // `0u - (crc & 1)` is all ones when the bit about to be shifted out is 1 and zero when it
        // is 0, so the polynomial is mixed in only for a 1 bit.
        for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
    }
    return ~crc;
}

struct Chunk {
    std::string type;
    std::string data;
};

// Splits a PNG into its chunks, checking every CRC on the way.
std::vector<Chunk> readChunks(const std::string& png) {
    std::vector<Chunk> chunks;
    // Starts after the 8-byte signature. The 12 bytes around each payload are length, type and
    // CRC, four each, so a 13-byte IHDR moves `at` from 8 to 33.
    for (std::size_t at = 8; at + 12 <= png.size();) {
        const std::uint32_t length = be32(png, at);
        EXPECT_LE(at + 12 + length, png.size());
        // A chunk's CRC covers its type and data but not its length field, hence the two are cut
        // out together.
        const std::string typeAndData = png.substr(at + 4, 4 + length);
        EXPECT_EQ(be32(png, at + 8 + length), slowCrc32(typeAndData))
            << "CRC of " << typeAndData.substr(0, 4);
        chunks.push_back({typeAndData.substr(0, 4), typeAndData.substr(4)});
        at += 12 + length;
    }
    return chunks;
}

// The payload of a zlib stream made of stored blocks, with its checks verified.
[[maybe_unused]] std::string unstore(const std::string& z) {
    // The two header bytes, read as one big-endian number, must divide by 31: 0x78 0x01 is 30721,
    // which is 31 * 991.
    EXPECT_EQ(((std::uint8_t(z[0]) << 8) | std::uint8_t(z[1])) % 31, 0) << "zlib header check";
    EXPECT_EQ(std::uint8_t(z[0]) & 0x0F, 8) << "deflate";
    std::string out;
    std::size_t at = 2;
    // A stored block is one flag byte, then its length and the length's complement, both
    // little-endian, then the bytes themselves. As the payload ends on a byte boundary, the next
    // block's flags again start a fresh byte.
    for (bool last = false; !last && at + 5 <= z.size();) {
        last = z[at] & 1;
        EXPECT_EQ((std::uint8_t(z[at]) >> 1) & 3, 0) << "stored block";
        const unsigned len = std::uint8_t(z[at + 1]) | (std::uint8_t(z[at + 2]) << 8);
        const unsigned nlen = std::uint8_t(z[at + 3]) | (std::uint8_t(z[at + 4]) << 8);
        EXPECT_EQ(len ^ 0xFFFF, nlen);
        out += z.substr(at + 5, len);
        at += 5 + len;
    }
    std::uint32_t a = 1, b = 0;
    for (const char c : out) {
        a = (a + std::uint8_t(c)) % 65521;
        b = (b + a) % 65521;
    }
    // Only the four checksum bytes may follow the last block; the checksum is big-endian, unlike
    // the block lengths.
    EXPECT_EQ(at + 4, z.size());
    EXPECT_EQ(be32(z, at), (b << 16) | a) << "Adler-32";
    return out;
}

// The filtered rows of a zlib stream, whatever its blocks: inflated by libdeflate where
// the writer compresses, else read as stored blocks.
std::string inflateRows(const std::string& z, std::size_t rawSize) {
#if defined(STAGE_PNG_DEFLATE)
    // The buffer is exactly the expected size: a longer stream fails for lack of space, and a
    // shorter one succeeds but shows in `n`.
    std::string out(rawSize, '\0');
    libdeflate_decompressor* d = libdeflate_alloc_decompressor();
    std::size_t n = 0;
    const auto result = libdeflate_zlib_decompress(d, z.data(), z.size(), out.data(), out.size(), &n);
    libdeflate_free_decompressor(d);
    EXPECT_EQ(result, LIBDEFLATE_SUCCESS);
    EXPECT_EQ(n, rawSize);
    return out;
#else
    (void)rawSize;
    return unstore(z);
#endif
}

// Picks the neighbour closest to a + b - c, with ties going to a, then b, then c. For a=6, b=12,
// c=10 the estimate is 8 and the distances are 2, 4 and 2, so a wins over c.
int paethOf(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
}

// The pixels behind PNG's five row filters (4 bytes a pixel), row by row.
std::string unfilter(const std::string& raw, int w, int h) {
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    std::string pixels(row * static_cast<std::size_t>(h), '\0');
    for (int y = 0; y < h; ++y) {
        // Each row in `raw` is one byte longer than in `pixels`, for its leading filter number: at
        // width 3 these sit at 0, 13, 26 and so on.
        const int filter = std::uint8_t(raw[y * (row + 1)]);
        EXPECT_LE(filter, 4) << "filter of row " << y;
        for (std::size_t i = 0; i < row; ++i) {
            const int x = std::uint8_t(raw[y * (row + 1) + 1 + i]);
            // The neighbours are read from the decoded pixels, not from `raw`, so rows must be
            // rebuilt top to bottom and left to right. Four bytes back is the same channel of the
            // pixel to the left; neighbours outside the image count as 0.
            const int a = i >= 4 ? std::uint8_t(pixels[y * row + i - 4]) : 0;
            const int b = y > 0 ? std::uint8_t(pixels[(y - 1) * row + i]) : 0;
            const int c = y > 0 && i >= 4 ? std::uint8_t(pixels[(y - 1) * row + i - 4]) : 0;
            const int predicted = filter == 1   ? a
                                  : filter == 2 ? b
                                  : filter == 3 ? (a + b) / 2
                                  : filter == 4 ? paethOf(a, b, c)
                                                : 0;
            // Filters work modulo 256: a stored 250 with a prediction of 10 gives 4.
            pixels[y * row + i] = static_cast<char>((x + predicted) & 0xFF);
        }
    }
    return pixels;
}

class PngFiles : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_FALSE(dir_.empty()) << "no temporary folder"; }

    // Must stay declared before dir_, which is initialised from it.
    TempFolder folder_{"stage-png"};
    const std::string dir_ = folder_.path();
};

}  // namespace

// Sizes count one filter byte per row: 64x255 gives 257 * 255 = 65535 bytes, 64x510 twice that,
// and a 16384-pixel row takes 65537.
TEST_F(PngFiles, WrittenImageReadsBackPixelForPixel) {
    // 3x2 is tiny; 200x150 needs several stored blocks (each holds at most 65535 bytes);
    // 64x255 fills exactly one and 64x510 exactly two; 16384x2 has rows longer than a block.
    // Each is written from the caller's pixels and over them (filtered where they lie,
    // rows moving down as their filter bytes go in: any row read after it was
    // overwritten shows here).
    for (const bool over : {false, true})
        for (const auto& [w, h] : {std::pair{3, 2}, std::pair{200, 150}, std::pair{64, 255},
                                   std::pair{64, 510}, std::pair{16384, 2}}) {
            SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h) + (over ? " over its pixels" : ""));
            std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
            // `i * 7` alone repeats every 256 bytes, exactly one 64-pixel row, so all rows of that
            // width would be alike and a misplaced one would pass. The `i / 5` term makes
            // neighbouring rows differ.
            for (std::size_t i = 0; i < rgba.size(); ++i) rgba[i] = static_cast<std::uint8_t>(i * 7 + i / 5);
            const std::string path = dir_ + "/out.png";
            if (over) {
                // writePngOver uses up its buffer, so it gets a copy and `rgba` stays intact for
                // the comparison.
                std::vector<std::uint8_t> scratch = rgba;
                ASSERT_TRUE(writePngOver(path, w, h, scratch));
                EXPECT_TRUE(scratch.empty()) << "its memory given back";
            } else {
                ASSERT_TRUE(writePng(path, w, h, rgba.data()));
            }

            const std::string png = TempFolder::read(path);
            ASSERT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
            const std::vector<Chunk> chunks = readChunks(png);
            ASSERT_EQ(chunks.size(), 3u);
            EXPECT_EQ(chunks[0].type, "IHDR");
            EXPECT_EQ(chunks[1].type, "IDAT");
            EXPECT_EQ(chunks[2].type, "IEND");
            ASSERT_EQ(chunks[0].data.size(), 13u);
            EXPECT_EQ(be32(chunks[0].data, 0), std::uint32_t(w));
            EXPECT_EQ(be32(chunks[0].data, 4), std::uint32_t(h));
            // The explicit length keeps the zero bytes, at which a plain literal would end.
            EXPECT_EQ(chunks[0].data.substr(8), std::string("\x08\x06\x00\x00\x00", 5)) << "8-bit RGBA";

            const std::size_t row = static_cast<std::size_t>(w) * 4;
            const std::string raw = inflateRows(chunks[1].data, (row + 1) * static_cast<std::size_t>(h));
            // Fatal on purpose: unfilter indexes `raw` without checking its length.
            ASSERT_EQ(raw.size(), (row + 1) * static_cast<std::size_t>(h));
            const std::string pixels = unfilter(raw, w, h);
            for (int y = 0; y < h; ++y)
                EXPECT_EQ(
                    pixels.compare(y * row, row, reinterpret_cast<const char*>(rgba.data()) + y * row, row),
                    0)
                    << "pixels of row " << y;

            const auto size = readImageSize(path);
            ASSERT_TRUE(size);
            EXPECT_EQ(*size, Size(static_cast<float>(w), static_cast<float>(h)));
        }
}

#if defined(STAGE_PNG_DEFLATE)
TEST_F(PngFiles, ASmoothPictureIsCompressed) {
    // Sky-like: a vertical gradient with a flat band, as most of a screenshot is.
    const int w = 640, h = 320;
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(w * h * 4));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * w + x) * 4];
            // Red rises by one every 4 rows and green by one every 16 columns, peaking at 139 and
            // 209, so neither wraps.
            p[0] = static_cast<std::uint8_t>(y < 200 ? 90 + y / 4 : 70);
            p[1] = static_cast<std::uint8_t>(y < 200 ? 170 + x / 16 : 160);
            p[2] = static_cast<std::uint8_t>(y < 200 ? 240 : 60);
            p[3] = 255;
        }
    const std::string path = dir_ + "/smooth.png";
    ASSERT_TRUE(writePng(path, w, h, rgba.data()));
    // The pixels take 819200 bytes, so the file must stay under 40960; stored blocks could not
    // pass.
    EXPECT_LT(TempFolder::read(path).size(), rgba.size() / 20);
}
#endif

TEST_F(PngFiles, RefusesBadSizesAndUnwritablePathsWithOneLogLine) {
    CapturingSink sink;
    LogSink* old = setLogSink(&sink);
    const std::uint8_t pixel[4] = {1, 2, 3, 4};
    EXPECT_FALSE(writePng(dir_ + "/zero.png", 0, 1, pixel));
    EXPECT_FALSE(writePng(dir_ + "/negative.png", 1, -1, pixel));
    EXPECT_FALSE(writePng(dir_ + "/null.png", 1, 1, nullptr));
    EXPECT_FALSE(writePng(dir_ + "/no/such/folder/x.png", 1, 1, pixel));
    // The sink is a local, so the old one goes back before it is destroyed. The checks before this
    // are non-fatal, so a failed one still reaches this line.
    setLogSink(old);
    EXPECT_EQ(sink.lines.size(), 4u);
    EXPECT_NE(sink.lines[3].find("no/such/folder/x.png"), std::string::npos);
    // A refused size must not leave a file behind either.
    EXPECT_NE(::access((dir_ + "/zero.png").c_str(), F_OK), 0);
}
