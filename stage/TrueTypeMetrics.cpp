#include "stage/TrueTypeMetrics.hpp"

#include <algorithm>

namespace stage {

// Placeholder metric model until the font-file reader lands: 0.55 em per ASCII
// character, 1 em per other character, 1.2 em per line.
struct TrueTypeMetrics::Font {};

TrueTypeMetrics::TrueTypeMetrics() = default;
TrueTypeMetrics::~TrueTypeMetrics() = default;

Size TrueTypeMetrics::measure(const std::string& utf8, const std::string&, float size) {
    float width = 0, widest = 0;
    int lines = 1;
    for (std::size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        if (c == '\n') {
            widest = std::max(widest, width);
            width = 0;
            ++lines;
            ++i;
            continue;
        }
        const std::size_t len = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        width += (len == 1 ? 0.55f : 1.0f) * size;
        i += len;
    }
    widest = std::max(widest, width);
    return {widest, 1.2f * size * static_cast<float>(lines)};
}

}  // namespace stage
