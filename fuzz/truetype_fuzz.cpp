// Fuzz target: the TrueType / OpenType reader. Any bytes must measure to a finite,
// non-negative size (the fallback model when they are no usable font), never crash.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "stage/resources/TrueTypeMetrics.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // ASCII, Latin-1, CJK, an astral character, a line break and a malformed byte.
    static const std::string text = "Score 12345 \xC3\xA9\xE6\x81\xAD\xE5\x96\x9C\n\xF0\x9F\x98\x80 \xFF~";
    const std::string font(reinterpret_cast<const char*>(data), size);
    const stage::Size s = stage::TrueTypeMetrics::measureFontData(font, text, 40);
    if (!std::isfinite(s.width) || !std::isfinite(s.height) || s.width < 0 || s.height <= 0) std::abort();
    return 0;
}
