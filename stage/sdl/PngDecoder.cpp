#include "stage/sdl/PngDecoder.hpp"

#include <libdeflate.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <memory>

#include "stage/resources/FileSystem.hpp"

namespace stage {

namespace {

constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
// Larger pictures than any GPU takes are not the game's.
constexpr std::uint32_t kMaxSide = 16384;

// PNG stores its numbers with the highest byte first: 00 00 01 00 is 256. Needs four readable
// bytes at p.
std::uint32_t bigEndian(const std::uint8_t* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

PngDecoder::Result broken(std::string why) {
    PngDecoder::Result r;
    r.kind = PngDecoder::Kind::Broken;
    r.error = std::move(why);
    return r;
}

// Picks whichever of left (a), above (b) and upper left (c) is closest to a + b - c; the distances
// are simplified, as a + b - c - a is b - c. For a = 10, b = 20, c = 12 they are 8, 2 and 6, so b
// wins. Ties must go to a, then b, as the PNG standard has it, or the pixels come out wrong.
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
    // Sums are cut to a byte on purpose: PNG filters work modulo 256.
    switch (filter) {
        case 0:
            return true;
        case 1:
            // The first pixel has nothing to its left, so its bytes are already final. Going
            // upwards matters: row[i - bpp] must be unfiltered by the time it is read.
            for (std::size_t i = bpp; i < length; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + row[i - bpp]);
            return true;
        case 2:
            for (std::size_t i = 0; i < length; ++i) row[i] = static_cast<std::uint8_t>(row[i] + prev[i]);
            return true;
        case 3:
            for (std::size_t i = 0; i < bpp; ++i) row[i] = static_cast<std::uint8_t>(row[i] + (prev[i] >> 1));
            // The sum is taken as int, so its ninth bit survives the halving: (200 + 100) >> 1 is
            // 150.
            for (std::size_t i = bpp; i < length; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + ((row[i - bpp] + prev[i]) >> 1));
            return true;
        case 4:
            // For the first pixel, left and upper left count as zero, and paeth(0, b, 0) is always
            // b, so adding the byte above is enough.
            for (std::size_t i = 0; i < bpp; ++i) row[i] = static_cast<std::uint8_t>(row[i] + prev[i]);
            for (std::size_t i = bpp; i < length; ++i)
                row[i] = static_cast<std::uint8_t>(row[i] + paeth(row[i - bpp], prev[i], prev[i - bpp]));
            return true;
        default:
            return false;
    }
}

// What the chunks say: the picture's size and kind, the image data, and where the
// encoder flushed it (the "baND" chunk), when it says so.
struct Parsed {
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::size_t bpp = 4;
    std::vector<std::uint8_t> compressed;   // the zlib stream, from every IDAT
    std::uint32_t bandRows = 0;             // 0: no usable band chunk
    std::vector<std::uint32_t> bandStarts;  // offsets into `compressed`
};

// Nothing when the file is one to decode; the Result to give back otherwise.
std::optional<PngDecoder::Result> parse(const std::vector<std::uint8_t>& file, Parsed& p) {
    if (file.size() < 8 + 25 || std::memcmp(file.data(), kSignature, 8) != 0) return PngDecoder::Result{};
    const std::uint8_t* ihdr = file.data() + 8;
    if (bigEndian(ihdr) != 13 || std::memcmp(ihdr + 4, "IHDR", 4) != 0) return broken("no IHDR chunk first");
    p.width = bigEndian(ihdr + 8);
    p.height = bigEndian(ihdr + 12);
    const int depth = ihdr[16], colour = ihdr[17], interlace = ihdr[20];
    if (depth != 8 || (colour != 6 && colour != 2) || interlace != 0 || ihdr[18] != 0 || ihdr[19] != 0)
        return PngDecoder::Result{};
    if (p.width == 0 || p.height == 0 || p.width > kMaxSide || p.height > kMaxSide)
        return broken("a picture size out of range");
    p.bpp = colour == 6 ? 4 : 3;

    const std::uint8_t* bands = nullptr;
    std::uint32_t bandsLength = 0;
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = bigEndian(file.data() + at);
        if (length > file.size() - at - 12) return broken("a chunk runs past the end of the file");
        const std::uint8_t* type = file.data() + at + 4;
        if (std::memcmp(type, "IDAT", 4) == 0)
            p.compressed.insert(p.compressed.end(), file.data() + at + 8, file.data() + at + 8 + length);
        if (std::memcmp(type, "baND", 4) == 0) {
            bands = file.data() + at + 8;
            bandsLength = length;
        }
        if (std::memcmp(type, "IEND", 4) == 0) break;
        at += 12 + std::size_t{length};
    }
    if (p.compressed.empty()) return broken("no image data");
    // The zlib header: deflate, a window it may have, no preset dictionary, its check
    // bits right. Bands skip it when they inflate, so it is checked here for both ways.
    const unsigned cmf = p.compressed[0], flg = p.compressed.size() > 1 ? p.compressed[1] : 0;
    if (p.compressed.size() < 2 || (cmf & 0x0f) != 8 || (cmf >> 4) > 7 || (flg & 0x20) != 0 ||
        ((cmf << 8) | flg) % 31 != 0)
        return broken("the image data has no zlib header");
    // Deflate makes at most about 1032 bytes of 1: a header that claims more pixels
    // than its data can hold is refused before anything that large is allocated.
    const std::size_t stride = std::size_t{p.width} * p.bpp;
    if (std::size_t{p.height} * (stride + 1) / 1032 > p.compressed.size() + 64)
        return broken("more pixels than the image data holds");

    // Bands only when the chunk fits the data exactly; otherwise the file comes whole.
    if (bands && bandsLength >= 8 && bandsLength % 4 == 0) {
        const std::uint32_t rows = bigEndian(bands);
        const std::size_t count = bandsLength / 4 - 1;
        bool fits =
            rows > 0 && count == (std::size_t{p.height} + rows - 1) / rows && bigEndian(bands + 4) == 2;
        std::vector<std::uint32_t> starts;
        for (std::size_t i = 0; fits && i < count; ++i) {
            const std::uint32_t start = bigEndian(bands + 4 + 4 * i);
            fits = (starts.empty() || start > starts.back()) && std::size_t{start} + 4 < p.compressed.size();
            starts.push_back(start);
        }
        if (fits) {
            p.bandRows = rows;
            p.bandStarts = std::move(starts);
        }
    }
    return std::nullopt;
}

// Packs unfiltered rows (`bpp` 3 or 4 bytes a pixel, each row after its filter byte)
// into RGBA.
void packRows(const std::uint8_t* rows, std::size_t count, std::size_t width, std::size_t bpp,
              std::uint8_t* rgba) {
    const std::size_t stride = width * bpp;
    for (std::size_t y = 0; y < count; ++y) {
        const std::uint8_t* in = rows + y * (stride + 1) + 1;
        std::uint8_t* out = rgba + y * width * 4;
        if (bpp == 4) {
            std::memcpy(out, in, stride);
            continue;
        }
        // RGB pixels grow from 3 bytes to 4 and become fully opaque.
        for (std::size_t x = 0; x < width; ++x) {
            out[4 * x] = in[3 * x];
            out[4 * x + 1] = in[3 * x + 1];
            out[4 * x + 2] = in[3 * x + 2];
            out[4 * x + 3] = 255;
        }
    }
}

using Inflater = std::unique_ptr<libdeflate_decompressor, void (*)(libdeflate_decompressor*)>;

// May hold null when the allocation fails, so callers test it; unique_ptr does not run its deleter
// on null.
Inflater makeInflater() {
    return Inflater(libdeflate_alloc_decompressor(), libdeflate_free_decompressor);
}

// Empties p.compressed on the way, so p cannot be decoded a second time.
PngDecoder::Result decodeWhole(Parsed& p) {
    const std::size_t bpp = p.bpp;
    const std::size_t stride = std::size_t{p.width} * bpp;
    const std::size_t h = p.height;
    // Inflated: each row is its filter byte and its bytes; unfiltered in place, then
    // packed together, so the pixels need no second buffer.
    std::vector<std::uint8_t> pixels(h * (stride + 1));
    const Inflater inflater = makeInflater();
    if (!inflater) return broken("out of memory");
    std::size_t inflated = 0;
    // libdeflate also accepts data that inflates to less than the buffer, which is why the length
    // is compared too: a short stream would leave rows of zeros.
    if (libdeflate_zlib_decompress(inflater.get(), p.compressed.data(), p.compressed.size(), pixels.data(),
                                   pixels.size(), &inflated) != LIBDEFLATE_SUCCESS ||
        inflated != pixels.size())
        return broken("the image data does not inflate to the picture's size");
    // Released early, so that the compressed data and the second buffer an RGB picture needs are
    // not held together.
    p.compressed = {};

    const std::vector<std::uint8_t> zeros(stride, 0);
    const std::uint8_t* prev = zeros.data();
    for (std::size_t y = 0; y < h; ++y) {
        std::uint8_t* row = pixels.data() + y * (stride + 1);
        if (!unfilter(row[0], row + 1, prev, stride, bpp)) return broken("a row has an unknown filter");
        prev = row + 1;
    }

    PngDecoder::Result r;
    r.kind = PngDecoder::Kind::Decoded;
    r.image.width = static_cast<int>(p.width);
    r.image.height = static_cast<int>(p.height);
    if (bpp == 4) {
        // Closes the gaps left by the filter bytes. Source and target overlap, hence memmove, and
        // rows must go in rising order: with a stride of 8, row 1 moves from offset 10 to 8 and
        // touches no row still to be moved.
        for (std::size_t y = 0; y < h; ++y)
            std::memmove(pixels.data() + y * stride, pixels.data() + y * (stride + 1) + 1, stride);
        pixels.resize(h * stride);
        r.image.rgba = std::move(pixels);
        return r;
    }
    r.image.rgba.resize(h * p.width * 4);
    packRows(pixels.data(), h, p.width, bpp, r.image.rgba.data());
    return r;
}

// Each band's data ends where the encoder flushed, on a byte boundary: with an empty
// final block after it, it is a deflate stream of its own.
constexpr std::uint8_t kFinalEmptyBlock[5] = {0x01, 0x00, 0x00, 0xff, 0xff};

PngDecoder::Result decodeBanded(const Parsed& p, const PngDecoder::TakeBand& band) {
    const std::size_t bpp = p.bpp;
    const std::size_t width = p.width;
    const std::size_t stride = width * bpp;
    const std::size_t rowBytes = stride + 1;
    const std::size_t bandRows = std::min<std::size_t>(p.bandRows, p.height);
    std::vector<std::uint8_t> rows(bandRows * rowBytes);
    std::vector<std::uint8_t> rgba(bandRows * width * 4);
    std::vector<std::uint8_t> above(stride, 0);  // the last row of the band before, unfiltered
    std::vector<std::uint8_t> segment;
    const Inflater inflater = makeInflater();
    if (!inflater) return broken("out of memory");
    const std::size_t dataEnd = p.compressed.size() - 4;  // the Adler-32 of the whole stream follows
    std::uint32_t adler = 1;
    for (std::size_t i = 0; i < p.bandStarts.size(); ++i) {
        const std::size_t first = i * p.bandRows;
        const std::size_t count = std::min<std::size_t>(p.bandRows, p.height - first);
        const bool last = i + 1 == p.bandStarts.size();
        const std::size_t from = p.bandStarts[i];
        const std::size_t to = last ? dataEnd : p.bandStarts[i + 1];
        segment.assign(p.compressed.begin() + static_cast<std::ptrdiff_t>(from),
                       p.compressed.begin() + static_cast<std::ptrdiff_t>(to));
        if (!last) segment.insert(segment.end(), std::begin(kFinalEmptyBlock), std::end(kFinalEmptyBlock));
        // The whole segment, to the end: a final block inside a band (which the whole
        // stream would end at) makes it as broken as it makes the whole decode.
        std::size_t consumed = 0, inflated = 0;
        if (libdeflate_deflate_decompress_ex(inflater.get(), segment.data(), segment.size(), rows.data(),
                                             count * rowBytes, &consumed, &inflated) != LIBDEFLATE_SUCCESS ||
            inflated != count * rowBytes || consumed != segment.size()) {
            std::string why = "band ";
            why += std::to_string(i);
            why += " does not inflate to its rows";
            return broken(std::move(why));
        }
        adler = libdeflate_adler32(adler, rows.data(), count * rowBytes);
        const std::uint8_t* prev = above.data();
        for (std::size_t y = 0; y < count; ++y) {
            std::uint8_t* row = rows.data() + y * rowBytes;
            if (!unfilter(row[0], row + 1, prev, stride, bpp)) return broken("a row has an unknown filter");
            prev = row + 1;
        }
        std::memcpy(above.data(), prev, stride);
        packRows(rows.data(), count, width, bpp, rgba.data());
        band(static_cast<int>(first), static_cast<int>(count), rgba.data());
    }
    if (adler != bigEndian(p.compressed.data() + dataEnd))
        return broken("the image data does not match its checksum");
    PngDecoder::Result r;
    r.kind = PngDecoder::Kind::Decoded;
    return r;
}

}  // namespace

PngDecoder::Result PngDecoder::decode(const std::vector<std::uint8_t>& file) {
    Parsed p;
    if (std::optional<Result> early = parse(file, p)) return std::move(*early);
    return decodeWhole(p);
}

// begin runs once, after the header is accepted and before the first band, and can refuse the
// picture by returning false. Bands then arrive from the top down without gaps.
PngDecoder::Result PngDecoder::decodeInBands(const std::vector<std::uint8_t>& file, const BeginPicture& begin,
                                             const TakeBand& band) {
    Parsed p;
    if (std::optional<Result> early = parse(file, p)) return std::move(*early);
    // Without a usable index the whole picture arrives as a single band starting at row 0.
    if (p.bandRows == 0) {
        Result whole = decodeWhole(p);
        if (whole.kind != Kind::Decoded) return whole;
        if (!begin(whole.image.width, whole.image.height)) return broken("no room for the picture");
        band(0, whole.image.height, whole.image.rgba.data());
        // The pixels have been handed over, so they are dropped here and the result carries no
        // image, as with decodeBanded.
        whole.image = {};
        return whole;
    }
    if (!begin(static_cast<int>(p.width), static_cast<int>(p.height)))
        return broken("no room for the picture");
    return decodeBanded(p, band);
}

namespace {

// A file that is not a plain one within the images' bound is no PNG of the game's.
std::optional<std::vector<std::uint8_t>> readFile(const std::string& path) {
    return FileSystem::readPlainBytes(path, FileLimits::kImage);
}

}  // namespace

PngDecoder::Result PngDecoder::decodeFile(const std::string& path) {
    const std::optional<std::vector<std::uint8_t>> file = readFile(path);
    // An unreadable file gives the same default Result as one that is not a PNG.
    return file ? decode(*file) : Result{};
}

PngDecoder::Result PngDecoder::decodeFileInBands(const std::string& path, const BeginPicture& begin,
                                                 const TakeBand& band) {
    const std::optional<std::vector<std::uint8_t>> file = readFile(path);
    return file ? decodeInBands(*file, begin, band) : Result{};
}

}  // namespace stage
