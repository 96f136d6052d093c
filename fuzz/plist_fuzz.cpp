// Fuzz target: the XML property-list reader. Any input must give a value or an error
// text with a position, never a crash, a hang or unbounded recursion.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "stage/core/PlistValue.hpp"

namespace {

// Touches every value, so that the accessors run on whatever the parser built.
double walk(const stage::PlistValue& v, int depth) {
    if (depth > stage::kMaxPlistDepth + 1) std::abort();  // the parser let too deep a tree through
    double sum =
        v.asNumber() + static_cast<double>(v.asInt()) + v.asBool() + static_cast<double>(v.asString().size());
    for (const auto& item : v.asArray()) sum += walk(item, depth + 1);
    for (const auto& [key, item] : v.asDict()) sum += static_cast<double>(key.size()) + walk(item, depth + 1);
    return sum;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    const auto value = stage::parsePlist(text, &error);
    if (value) {
        volatile double sink = walk(*value, 0);
        (void)sink;
    } else if (error.find(" at ") == std::string::npos) {
        std::abort();  // every error names where it is
    }
    return 0;
}
