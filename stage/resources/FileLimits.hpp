// FileLimits: the one list of how large each kind of file the game reads may be.
#pragma once

#include <cstdint>

namespace stage {

// How large a file of each kind may be before any reader refuses it, unread and
// before anything is allocated for it: a wide margin over the largest the game ships
// (a 1.2 MB sheet, a 27 kB sheet plist, a 0.7 MB tune, a 0.3 MB face of its own; the
// system's full Chinese face it may fall back on is about 20 MB). A damaged file, a
// foreign one, or a folder's reported size (2^63 - 1 bytes) is never taken for one.
struct FileLimits {
    static constexpr std::uint64_t kImage = 32ULL << 20;
    static constexpr std::uint64_t kText = 1ULL << 20;  // property lists, language tables, manifests
    static constexpr std::uint64_t kFont = 64ULL << 20;
    static constexpr std::uint64_t kSound = 16ULL << 20;
    static constexpr std::uint64_t kSettings = 1ULL << 20;
};

}  // namespace stage
