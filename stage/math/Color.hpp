// Color3B / Color4B: colours as bytes.
#pragma once

#include <cstdint>

namespace stage {

// Stores colours as bytes that default to white, fully opaque where there is an alpha, and
// compares them for exact equality, channel by channel.
struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(const Color3B&) const = default;
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
};

struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(const Color4B&) const = default;
};

}  // namespace stage
