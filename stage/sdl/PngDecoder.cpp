#include "stage/sdl/PngDecoder.hpp"

#include <libdeflate.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>

namespace stage {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Larger pictures than any GPU takes are not the game's.
constexpr std::uint32_t kMaxSide = 16384;

std::uint32_t bigEndian(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

PngDecoder::Result broken(std::string why) {
    PngDecoder::Result r;
    r.kind = PngDecoder::Kind::Broken;
    r.error = std::move(why);
    return r;
}

std::uint8_t paeth(int a, int b, int c) {
    const int pa = std::abs(b - c);
    const int pb = std::abs(a - c);
    const int pc = std::abs(a + b - 2 * c);
    if (pa <= pb && pa <= pc) return static_cast<std::uint8_t>(a);
    return static_cast<std::uint8_t>(pb <= pc ? b : c);
}

// Undoes one row's filter in place; `prev` is the row above, already unfiltered
// (zeros above the first row). `bpp` bytes a pixel.
bool unfilter(int filter, std::uint8_t* row, const std::uint8_t* prev, std::size_t length, std::size_t bpp) {
    switch (filter) {
        case 0:
            return true;
        case 1:
            for (std::size_t i = bpp; i < length; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + row[i - bpp]);
            return true;
        case 2:
            for (std::size_t i = 0; i < length; ++i) row[i] = static_cast<std::uint8_t>(row[i] + prev[i]);
            return true;
        case 3:
            for (std::size_t i = 0; i < bpp; ++i) row[i] = static_cast<std::uint8_t>(row[i] + (prev[i] >> 1));
            for (std::size_t i = bpp; i < length; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + ((row[i - bpp] + prev[i]) >> 1));
            return true;
        case 4:
            for (std::size_t i = 0; i < bpp; ++i) row[i] = static_cast<std::uint8_t>(row[i] + prev[i]);
            for (std::size_t i = bpp; i < length; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + paeth(row[i - bpp], prev[i], prev[i - bpp]));
            return true;
        default:
            return false;
    }
}

}  // namespace

PngDecoder::Result PngDecoder::decode(const std::vector<std::uint8_t>& file) {
    if (file.size() < 8 + 25 || std::memcmp(file.data(), kSignature, 8) != 0) return {};
    const std::uint8_t* ihdr = file.data() + 8;
    if (bigEndian(ihdr) != 13 || std::memcmp(ihdr + 4, "IHDR", 4) != 0) return broken("no IHDR chunk first");
    const std::uint32_t width = bigEndian(ihdr + 8);
    const std::uint32_t height = bigEndian(ihdr + 12);
    const int depth = ihdr[16], colour = ihdr[17], interlace = ihdr[20];
    if (depth != 8 || (colour != 6 && colour != 2) || interlace != 0 || ihdr[18] != 0 || ihdr[19] != 0)
        return {};
    if (width == 0 || height == 0 || width > kMaxSide || height > kMaxSide)
        return broken("a picture size out of range");

    std::vector<std::uint8_t> compressed;
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = bigEndian(file.data() + at);
        if (length > file.size() - at - 12) return broken("a chunk runs past the end of the file");
        const std::uint8_t* type = file.data() + at + 4;
        if (std::memcmp(type, "IDAT", 4) == 0)
            compressed.insert(compressed.end(), file.data() + at + 8, file.data() + at + 8 + length);
        if (std::memcmp(type, "IEND", 4) == 0) break;
        at += 12 + std::size_t{length};
    }
    if (compressed.empty()) return broken("no image data");

    const std::size_t bpp = colour == 6 ? 4 : 3;
    const std::size_t stride = std::size_t{width} * bpp;
    const std::size_t h = height;
    // Deflate makes at most about 1032 bytes of 1: a header that claims more pixels
    // than its data can hold is refused before anything that large is allocated.
    if (h * (stride + 1) / 1032 > compressed.size() + 64)
        return broken("more pixels than the image data holds");
    // Inflated: each row is its filter byte and its bytes; unfiltered in place, then
    // packed together, so the pixels need no second buffer.
    std::vector<std::uint8_t> pixels(h * (stride + 1));
    std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)> inflater(
        libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
    if (!inflater) return broken("out of memory");
    std::size_t inflated = 0;
    if (libdeflate_zlib_decompress(inflater.get(), compressed.data(), compressed.size(), pixels.data(),
                                   pixels.size(), &inflated) != LIBDEFLATE_SUCCESS ||
        inflated != pixels.size())
        return broken("the image data does not inflate to the picture's size");
    compressed = {};

    const std::vector<std::uint8_t> zeros(stride, 0);
    const std::uint8_t* prev = zeros.data();
    for (std::size_t y = 0; y < h; ++y) {
        std::uint8_t* row = pixels.data() + y * (stride + 1);
        if (!unfilter(row[0], row + 1, prev, stride, bpp)) return broken("a row has an unknown filter");
        prev = row + 1;
    }
    for (std::size_t y = 0; y < h; ++y)
        std::memmove(pixels.data() + y * stride, pixels.data() + y * (stride + 1) + 1, stride);
    pixels.resize(h * stride);

    Result r;
    r.kind = Kind::Decoded;
    r.image.width = static_cast<int>(width);
    r.image.height = static_cast<int>(height);
    if (bpp == 4) {
        r.image.rgba = std::move(pixels);
        return r;
    }
    r.image.rgba.resize(h * width * 4);
    for (std::size_t i = 0, o = 0; i < pixels.size(); i += 3, o += 4) {
        r.image.rgba[o] = pixels[i];
        r.image.rgba[o + 1] = pixels[i + 1];
        r.image.rgba[o + 2] = pixels[i + 2];
        r.image.rgba[o + 3] = 255;
    }
    return r;
}

PngDecoder::Result PngDecoder::decodeFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return {};
    in.seekg(0, std::ios::end);
    const std::streamoff size = in.tellg();
    if (size <= 0) return {};
    in.seekg(0);
    std::vector<std::uint8_t> file(static_cast<std::size_t>(size));
    if (!in.read(reinterpret_cast<char*>(file.data()), size)) return {};
    return decode(file);
}

}  // namespace stage
