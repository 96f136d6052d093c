#include "stage/resources/PngWriter.hpp"

#include <algorithm>
#include <array>
#include <cstdio>
#include <fstream>
#include <string_view>

#include "stage/core/Log.hpp"

namespace stage {

namespace {

// PNG limits a side to 2^31 - 1; this keeps one image under ~1 GB of raw data.
constexpr std::uint64_t kMaxPixels = std::uint64_t{1} << 28;
constexpr std::size_t kStoredBlockMax = 65535;

std::uint32_t crc32(std::string_view bytes, std::uint32_t crc = 0) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    crc = ~crc;
    for (const char b : bytes) crc = table[(crc ^ static_cast<std::uint8_t>(b)) & 0xFF] ^ (crc >> 8);
    return ~crc;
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

// A zlib stream of stored blocks around `raw`, ending with its Adler-32.
std::string zlibStored(const std::string& raw) {
    std::string z;
    z.reserve(raw.size() + raw.size() / kStoredBlockMax * 5 + 16);
    z.push_back(0x78);  // deflate, 32 kB window
    z.push_back(0x01);  // no preset dictionary, fastest; 0x7801 is a multiple of 31
    std::size_t at = 0;
    do {
        const std::size_t n = std::min(kStoredBlockMax, raw.size() - at);
        const bool last = at + n == raw.size();
        z.push_back(last ? 1 : 0);
        z.push_back(static_cast<char>(n & 0xFF));
        z.push_back(static_cast<char>(n >> 8));
        z.push_back(static_cast<char>(~n & 0xFF));
        z.push_back(static_cast<char>((~n >> 8) & 0xFF));
        z.append(raw, at, n);
        at += n;
    } while (at < raw.size());
    std::uint32_t a = 1, b = 0;
    for (const char c : raw) {
        a = (a + static_cast<std::uint8_t>(c)) % 65521;
        b = (b + a) % 65521;
    }
    putBe32(&z, (b << 16) | a);
    return z;
}

}  // namespace

bool writePng(const std::string& path, int w, int h, const std::uint8_t* rgba) {
    if (w <= 0 || h <= 0 || !rgba || std::uint64_t(w) * std::uint64_t(h) > kMaxPixels) {
        log("png: cannot write \"%s\": bad image %dx%d", path.c_str(), w, h);
        return false;
    }
    const std::size_t rowBytes = static_cast<std::size_t>(w) * 4;
    std::string raw;
    raw.reserve((rowBytes + 1) * static_cast<std::size_t>(h));
    for (int y = 0; y < h; ++y) {
        raw.push_back(0);  // filter: none
        raw.append(reinterpret_cast<const char*>(rgba) + rowBytes * static_cast<std::size_t>(y), rowBytes);
    }

    std::string ihdr;
    putBe32(&ihdr, static_cast<std::uint32_t>(w));
    putBe32(&ihdr, static_cast<std::uint32_t>(h));
    ihdr +=
        std::string_view("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter set, no interlace

    std::string file("\x89PNG\r\n\x1a\n", 8);
    putChunk(&file, "IHDR", ihdr);
    putChunk(&file, "IDAT", zlibStored(raw));
    putChunk(&file, "IEND", {});

    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(file.data(), static_cast<std::streamsize>(file.size()));
    out.close();
    if (!out) {
        std::remove(path.c_str());  // a partial file would pass for a picture
        log("png: cannot write \"%s\"", path.c_str());
        return false;
    }
    return true;
}

}  // namespace stage
