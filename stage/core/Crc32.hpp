// crc32(): zlib's CRC-32 (the reflected polynomial 0xEDB88320), the checksum of PNG
// chunks and of the resources' manifest; `crc` carries a running value on.
//
//     std::uint32_t c = crc32(head.data(), head.size());
//     c = crc32(rest.data(), rest.size(), c);
#pragma once

#include <cstddef>
#include <cstdint>

namespace stage {

[[nodiscard]] std::uint32_t crc32(const void* bytes, std::size_t length, std::uint32_t crc = 0);

}  // namespace stage
