/*
 * Computes the checksum one byte at a time through a 256-entry table, built on the first call.
 */
#include "stage/core/Crc32.hpp"

#include <array>

namespace stage {

std::uint32_t crc32(const void* bytes, std::size_t length, std::uint32_t crc) {
    static const std::array<std::uint32_t, 256> table = [] {
        std::array<std::uint32_t, 256> t{};
        for (std::uint32_t n = 0; n < 256; ++n) {
            std::uint32_t c = n;
            for (int k = 0; k < 8; ++k) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            t[n] = c;
        }
        return t;
    }();
    const auto* p = static_cast<const std::uint8_t*>(bytes);
    // Undoes the final inversion of an earlier call, so its result can be passed in to continue.
    crc = ~crc;
    for (std::size_t i = 0; i < length; ++i) crc = table[(crc ^ p[i]) & 0xFF] ^ (crc >> 8);
    return ~crc;
}

}  // namespace stage
