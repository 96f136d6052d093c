// Fuzz target: the sprite-sheet reader (a sheet's property list to its picture's name
// and its frames). Any input must give a sheet or a reason, never a crash; every frame
// it gives has a rectangle a picture can have.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "stage/core/PlistValue.hpp"
#include "stage/resources/SheetReader.hpp"

namespace {

bool fits(float v) {
    return std::isfinite(v) && v >= 0 && v <= stage::SheetReader::kMaxEdge;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto plist = stage::parsePlist(text, &error);
    if (!plist) return 0;
    std::string problem;
    const auto sheet = stage::SheetReader::read(*plist, &problem);
    if (!sheet) {
        if (problem.empty()) std::abort();  // a refusal says why
        return 0;
    }
    if (sheet->texture.empty()) std::abort();
    for (const auto& [name, rect] : sheet->frames)
        if (!fits(rect.origin.x) || !fits(rect.origin.y) || !fits(rect.size.width) || !fits(rect.size.height))
            std::abort();
    return 0;
}
