/*
 * Finds a picture's width and height from its header, without decoding it. readImageSize checks
 * the file's kind and size, then tells the format by its leading bytes: a JPEG goes to jpegSize,
 * which walks the segments, and anything else must be a PNG, whose size sits at a fixed place. Any
 * short read or mismatch gives nullopt.
 */
#include "stage/resources/ImageInfo.hpp"

#include <array>
#include <cstdint>
#include <fstream>

#include "stage/resources/FileSystem.hpp"

namespace stage {

namespace {

// Most significant byte first, as PNG stores numbers: 00 00 02 80 gives 640.
std::uint32_t be32(const unsigned char* p) {
    return (std::uint32_t{p[0]} << 24) | (std::uint32_t{p[1]} << 16) | (std::uint32_t{p[2]} << 8) | p[3];
}

std::optional<Size> jpegSize(std::ifstream& in) {
    // Walk the markers up to a start-of-frame segment, which holds the size.
    in.seekg(2);
    // The bound ends the walk on a file that is nothing but markers.
    for (int guard = 0; guard < 4096; ++guard) {
        unsigned char marker[2];
        if (!in.read(reinterpret_cast<char*>(marker), 2)) return std::nullopt;
        if (marker[0] != 0xFF) return std::nullopt;
        // Extra 0xFF bytes may pad the space before a marker code; they are skipped.
        while (marker[1] == 0xFF)
            if (!in.read(reinterpret_cast<char*>(&marker[1]), 1)) return std::nullopt;
        const unsigned m = marker[1];
        // These markers stand alone with no length field, so reading one would lose the place in
        // the file.
        if (m == 0xD8 || (m >= 0xD0 && m <= 0xD7) || m == 0x01) continue;
        unsigned char len[2];
        if (!in.read(reinterpret_cast<char*>(len), 2)) return std::nullopt;
        // The length counts its own two bytes, hence the minimum of 2 here and the skip of length
        // - 2 below.
        const unsigned length = (len[0] << 8) | len[1];
        if (length < 2) return std::nullopt;
        // C4, C8 and CC lie inside the range but do not start a frame.
        const bool sof = m >= 0xC0 && m <= 0xCF && m != 0xC4 && m != 0xC8 && m != 0xCC;
        if (sof) {
            unsigned char body[5];
            if (!in.read(reinterpret_cast<char*>(body), 5)) return std::nullopt;
            // body[0] is the sample precision; height comes before width, so 01 E0 02 80 means 640
            // wide and 480 high.
            const unsigned h = (body[1] << 8) | body[2];
            const unsigned w = (body[3] << 8) | body[4];
            return Size(static_cast<float>(w), static_cast<float>(h));
        }
        in.seekg(length - 2, std::ios::cur);
    }
    return std::nullopt;
}

}  // namespace

std::optional<Size> readImageSize(const std::string& path) {
    if (!FileSystem::plainFileSize(path, FileLimits::kImage)) return std::nullopt;
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::array<unsigned char, 24> head{};
    // Only two bytes at first, because the 24-byte minimum applies to PNG alone.
    if (!in.read(reinterpret_cast<char*>(head.data()), 2)) return std::nullopt;
    if (head[0] == 0xFF && head[1] == 0xD8) return jpegSize(in);
    if (!in.read(reinterpret_cast<char*>(head.data() + 2), 22)) return std::nullopt;
    static constexpr unsigned char kPng[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    for (int i = 0; i < 8; ++i)
        if (head[static_cast<std::size_t>(i)] != kPng[i]) return std::nullopt;
    // IHDR must be the first chunk; its type follows the 8-byte signature and a 4-byte length,
    // which puts width at 16 and height at 20.
    if (head[12] != 'I' || head[13] != 'H' || head[14] != 'D' || head[15] != 'R') return std::nullopt;
    return Size(static_cast<float>(be32(&head[16])), static_cast<float>(be32(&head[20])));
}

}  // namespace stage
