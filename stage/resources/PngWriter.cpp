#include "stage/resources/PngWriter.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <new>
#include <string_view>
#include <vector>

#if defined(STAGE_PNG_DEFLATE)
#include <libdeflate.h>
#endif

#include "stage/core/Crc32.hpp"
#include "stage/core/Log.hpp"

namespace stage {

namespace {

// PNG limits a side to 2^31 - 1; this keeps one image under ~1 GB of raw data.
constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 28;
constexpr std::size_t kStoredBlockMax = 65535;

std::uint32_t crc32(std::string_view bytes, std::uint32_t crc = 0) {
    return stage::crc32(bytes.data(), bytes.size(), crc);
}

void putBe32(std::string* out, std::uint32_t v) {
    out->push_back(static_cast<char>(v >> 24));
    out->push_back(static_cast<char>(v >> 16));
    out->push_back(static_cast<char>(v >> 8));
    out->push_back(static_cast<char>(v));
}

// length, type, data, CRC of type + data.
void putChunk(std::string* out, const char* type, std::string_view data) {
    putBe32(out, static_cast<std::uint32_t>(data.size()));
    const std::size_t typeAt = out->size();
    out->append(type, 4);
    out->append(data);
    putBe32(out, crc32(std::string_view(*out).substr(typeAt)));
}

// The IDAT chunk written as it is made: a zlib stream of stored blocks around the
// rows, its length known beforehand, its CRC and Adler-32 summed on the way, through
// a small buffer, so that no copy of the picture is held beside the caller's pixels.
class StoredIdat {
  public:
    StoredIdat(std::ofstream& out, std::size_t rawSize) : out_(out), rawLeft_(rawSize) {
        const std::size_t blocks = (rawSize + kStoredBlockMax - 1) / kStoredBlockMax;
        std::string head;
        putBe32(&head, static_cast<std::uint32_t>(2 + rawSize + 5 * blocks + 4));
        out_.write(head.data(), static_cast<std::streamsize>(head.size()));
        chunk("IDAT", 4);
        chunk("\x78\x01", 2);  // deflate, 32 kB window; no preset dictionary, fastest
    }
    // The next raw bytes, cut into stored blocks.
    void raw(const char* bytes, std::size_t n) {
        while (n > 0) {
            if (blockLeft_ == 0) startBlock();
            const std::size_t take = std::min(n, blockLeft_);
            chunk(bytes, take);
            for (std::size_t i = 0; i < take; ++i) {
                a_ = (a_ + static_cast<std::uint8_t>(bytes[i])) % 65521;
                b_ = (b_ + a_) % 65521;
            }
            bytes += take;
            n -= take;
            blockLeft_ -= take;
            rawLeft_ -= take;
        }
    }
    void finish() {
        std::string tail;
        putBe32(&tail, (b_ << 16) | a_);
        chunk(tail.data(), tail.size());
        flush();
        std::string crc;
        putBe32(&crc, crc_);
        out_.write(crc.data(), static_cast<std::streamsize>(crc.size()));
    }

  private:
    void startBlock() {
        const std::size_t n = std::min(kStoredBlockMax, rawLeft_);
        const char head[5] = {static_cast<char>(n == rawLeft_ ? 1 : 0), static_cast<char>(n & 0xFF),
                              static_cast<char>(n >> 8), static_cast<char>(~n & 0xFF),
                              static_cast<char>((~n >> 8) & 0xFF)};
        chunk(head, 5);
        blockLeft_ = n;
    }
    // Bytes of the chunk after its length: summed into the CRC, buffered.
    void chunk(const char* bytes, std::size_t n) {
        crc_ = crc32(std::string_view(bytes, n), crc_);
        buffer_.append(bytes, n);
        if (buffer_.size() >= kBuffer) flush();
    }
    void flush() {
        out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
        buffer_.clear();
    }

    static constexpr std::size_t kBuffer = 1 << 16;
    std::ofstream& out_;
    std::size_t rawLeft_;
    std::size_t blockLeft_ = 0;
    std::uint32_t crc_ = 0;
    std::uint32_t a_ = 1, b_ = 0;
    std::string buffer_;
};

#if defined(STAGE_PNG_DEFLATE)
// Pictures up to this many raw bytes are compressed in memory (a filtered copy and
// its deflate beside the caller's pixels); larger ones are stored as they stream.
constexpr std::size_t kMaxCompressedRaw = std::size_t{64} << 20;
// libdeflate's level 6: a screenshot in tens of milliseconds at a size close to its best.
constexpr int kDeflateLevel = 6;

std::uint8_t paeth(int a, int b, int c) {
    const int p = a + b - c;
    const int pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
    return static_cast<std::uint8_t>(pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
}

// The filter that makes a row smallest by the usual measure (the sum of its bytes
// taken as signed), flat areas and gradients becoming runs of zeros; `trial[f - 1]`
// holds the row under filter f. `up` is the row above (null for the first).
int chooseFilter(const std::uint8_t* cur, const std::uint8_t* up, std::size_t row,
                 std::vector<std::uint8_t> (&trial)[4]) {
    long best = -1;
    int bestFilter = 0;
    for (int f = 0; f < 5; ++f) {
        long cost = 0;
        std::uint8_t* dst = f == 0 ? nullptr : trial[f - 1].data();
        for (std::size_t i = 0; i < row; ++i) {
            const int a = i >= 4 ? cur[i - 4] : 0;
            const int b = up ? up[i] : 0;
            const int c = up && i >= 4 ? up[i - 4] : 0;
            std::uint8_t v = cur[i];
            if (f == 1) v = static_cast<std::uint8_t>(v - a);
            if (f == 2) v = static_cast<std::uint8_t>(v - b);
            if (f == 3) v = static_cast<std::uint8_t>(v - ((a + b) >> 1));
            if (f == 4) v = static_cast<std::uint8_t>(v - paeth(a, b, c));
            if (dst) dst[i] = v;
            cost += v < 128 ? v : 256 - v;
        }
        if (best < 0 || cost < best) {
            best = cost;
            bestFilter = f;
        }
    }
    return bestFilter;
}

// Each row behind its filter byte, in `out` ((w * 4 + 1) * h bytes). `out` may be the
// pixels' own buffer (`rgba == out`, with h bytes to spare after them): the rows are
// then done from the last up, so that a row and the one above it are still as they
// were when its filter is chosen, and each moves down by one byte a row.
void filterRows(int w, int h, const std::uint8_t* rgba, std::uint8_t* out) {
    const std::size_t row = static_cast<std::size_t>(w) * 4;
    std::vector<std::uint8_t> trial[4];
    for (auto& t : trial) t.resize(row);
    for (int y = h - 1; y >= 0; --y) {
        const std::uint8_t* cur = rgba + row * static_cast<std::size_t>(y);
        const int filter = chooseFilter(cur, y > 0 ? cur - row : nullptr, row, trial);
        std::uint8_t* line = out + (row + 1) * static_cast<std::size_t>(y);
        // Where out is rgba, the line overlaps the row itself: move it before the
        // filter byte lands on it.
        std::memmove(line + 1, filter == 0 ? cur : trial[filter - 1].data(), row);
        line[0] = static_cast<std::uint8_t>(filter);
    }
}

// The zlib stream of `raw`, `*size` bytes of it; null when libdeflate cannot make one.
// The buffer is as large as the stream could be but left unwritten beyond it, so only
// the stream's own pages are ever in memory.
std::unique_ptr<std::uint8_t[]> compressRows(const std::uint8_t* raw, std::size_t rawSize,
                                             std::size_t* size) {
    const std::unique_ptr<libdeflate_compressor, void (*)(libdeflate_compressor*)> compressor(
        libdeflate_alloc_compressor(kDeflateLevel), libdeflate_free_compressor);
    if (!compressor) return nullptr;
    const std::size_t bound = libdeflate_zlib_compress_bound(compressor.get(), rawSize);
    std::unique_ptr<std::uint8_t[]> z(new (std::nothrow) std::uint8_t[bound]);
    if (!z) return nullptr;
    *size = libdeflate_zlib_compress(compressor.get(), raw, rawSize, z.get(), bound);
    if (*size == 0) return nullptr;
    return z;
}
#endif

bool badPicture(const std::string& path, int w, int h, const void* rgba) {
    if (w > 0 && h > 0 && rgba && std::uint64_t(w) * std::uint64_t(h) <= kMaxPixels) return false;
    warn("png: cannot write \"%s\": bad image %dx%d", path.c_str(), w, h);
    return true;
}

std::size_t rawSizeOf(int w, int h) {
    return (static_cast<std::size_t>(w) * 4 + 1) * static_cast<std::size_t>(h);
}

// The file: the zlib stream `z` as its one IDAT chunk, or (null) the rows of `rgba`
// in stored blocks.
bool writeFile(const std::string& path, int w, int h, const std::uint8_t* z, std::size_t zSize,
               const std::uint8_t* rgba) {
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    std::string ihdr;
    putBe32(&ihdr, static_cast<std::uint32_t>(w));
    putBe32(&ihdr, static_cast<std::uint32_t>(h));
    ihdr +=
        std::string_view("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter set, no interlace
    std::string head("\x89PNG\r\n\x1a\n", 8);
    putChunk(&head, "IHDR", ihdr);

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(head.data(), static_cast<std::streamsize>(head.size()));
    if (z) {
        // Written where it lies, its CRC summed on the way: no second copy of the stream.
        std::string idat;
        putBe32(&idat, static_cast<std::uint32_t>(zSize));
        idat.append("IDAT", 4);
        const std::string_view stream(reinterpret_cast<const char*>(z), zSize);
        std::string crc;
        putBe32(&crc, crc32(stream, crc32(std::string_view(idat).substr(4))));
        out.write(idat.data(), static_cast<std::streamsize>(idat.size()));
        out.write(stream.data(), static_cast<std::streamsize>(stream.size()));
        out.write(crc.data(), static_cast<std::streamsize>(crc.size()));
    } else {
        StoredIdat idat(out, rawSizeOf(w, h));
        const char none = 0;  // each row's filter: none
        for (int y = 0; y < h; ++y) {
            idat.raw(&none, 1);
            idat.raw(reinterpret_cast<const char*>(rgba) + rowBytes * static_cast<std::size_t>(y), rowBytes);
        }
        idat.finish();
    }
    std::string end;
    putChunk(&end, "IEND", {});
    out.write(end.data(), static_cast<std::streamsize>(end.size()));
    out.close();
    if (!out) {
        std::remove(path.c_str());  // a partial file would pass for a picture
        warn("png: cannot write \"%s\"", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool writePng(const std::string& path, int w, int h, const std::uint8_t* rgba) {
    if (badPicture(path, w, h, rgba)) return false;
#if defined(STAGE_PNG_DEFLATE)
    const std::size_t rawSize = rawSizeOf(w, h);
    if (rawSize <= kMaxCompressedRaw) {
        std::size_t zSize = 0;
        std::unique_ptr<std::uint8_t[]> z;
        {
            const std::unique_ptr<std::uint8_t[]> raw(new (std::nothrow) std::uint8_t[rawSize]);
            if (raw) {
                filterRows(w, h, rgba, raw.get());
                z = compressRows(raw.get(), rawSize, &zSize);
            }
        }
        if (z) return writeFile(path, w, h, z.get(), zSize, nullptr);
    }
#endif
    return writeFile(path, w, h, nullptr, 0, rgba);
}

bool writePngOver(const std::string& path, int w, int h, std::vector<std::uint8_t>& rgba) {
    if (badPicture(path, w, h, rgba.empty() ? nullptr : rgba.data())) return false;
    if (rgba.size() < static_cast<std::size_t>(w) * 4 * static_cast<std::size_t>(h)) {
        warn("png: cannot write \"%s\": %zu bytes for a %dx%d image", path.c_str(), rgba.size(), w, h);
        return false;
    }
#if defined(STAGE_PNG_DEFLATE)
    const std::size_t rawSize = rawSizeOf(w, h);
    if (rawSize <= kMaxCompressedRaw) {
        rgba.resize(rawSize);
        filterRows(w, h, rgba.data(), rgba.data());
        std::size_t zSize = 0;
        const std::unique_ptr<std::uint8_t[]> z = compressRows(rgba.data(), rawSize, &zSize);
        // The filtered rows are of no more use: their memory goes before the file is written.
        std::vector<std::uint8_t>().swap(rgba);
        if (z) return writeFile(path, w, h, z.get(), zSize, nullptr);
        warn("png: cannot compress \"%s\"", path.c_str());
        return false;
    }
#endif
    const bool written = writeFile(path, w, h, nullptr, 0, rgba.data());
    std::vector<std::uint8_t>().swap(rgba);
    return written;
}

}  // namespace stage
