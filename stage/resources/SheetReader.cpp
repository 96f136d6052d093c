/*
 * Takes the picture's name and the frame rectangles out of a parsed property list, refusing the
 * sheet if either part is absent but keeping a frame whose numbers are unusable.
 */
#include "stage/resources/SheetReader.hpp"

#include <cmath>

namespace stage {

namespace {

// A coordinate of a frame, when it is one a picture can have.
bool edge(const PlistValue& frame, const char* key, float* out) {
    const PlistValue* value = frame.find(key);
    const double v = value ? value->asNumber() : 0;
    // NaN would pass both comparisons, hence the separate finiteness test. An absent key counts as
    // 0 and is accepted.
    if (!std::isfinite(v) || v < 0 || v > SheetReader::kMaxEdge) return false;
    *out = static_cast<float>(v);
    return true;
}

}  // namespace

std::optional<SheetReader::Sheet> SheetReader::read(const PlistValue& sheet, std::string* problem) {
    const PlistValue* frames = sheet.find("frames");
    const PlistValue* texture = sheet.find("texture");
    if (!frames || !frames->isDict() || !texture || !texture->isString() || texture->asString().empty()) {
        *problem = "no frames or texture";
        return std::nullopt;
    }
    Sheet read;
    read.texture = texture->asString();
    read.frames.reserve(frames->asDict().size());
    for (const auto& [name, f] : frames->asDict()) {
        float x = 0, y = 0, w = 0, h = 0;
        // One bad edge costs the frame its whole rectangle: x = 20000 gives an empty Rect even
        // when w and h are good.
        const bool fits = edge(f, "x", &x) && edge(f, "y", &y) && edge(f, "w", &w) && edge(f, "h", &h);
        read.frames.emplace_back(name, fits ? Rect(x, y, w, h) : Rect{});
    }
    return read;
}

}  // namespace stage
