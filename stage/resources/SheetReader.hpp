// SheetReader: what a sprite sheet's property list says: the file of its picture and
// the rectangle of each frame in it (docs/sprite-sheets.md). Nothing is loaded here;
// the frame cache does that with what it gives.
//
//     std::string problem;
//     if (auto sheet = SheetReader::read(readPlistFile("game_scene.plist", &problem), &problem))
//         for (const auto& [name, rect] : sheet->frames) ...
#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "stage/core/PlistValue.hpp"
#include "stage/math/Rect.hpp"

namespace stage {

class SheetReader {
  public:
    struct Sheet {
        std::string texture;  // as the sheet names it, relative to the sheet's folder
        std::vector<std::pair<std::string, Rect>> frames;
    };
    // Frame edges beyond this (or not numbers at all) are no picture's: such a frame
    // keeps a zero rectangle, drawn as a placeholder.
    static constexpr double kMaxEdge = 16384;

    // nullopt, and `problem` says why, when the sheet has no frames or names no picture.
    [[nodiscard]] static std::optional<Sheet> read(const PlistValue& sheet, std::string* problem);
};

}  // namespace stage
