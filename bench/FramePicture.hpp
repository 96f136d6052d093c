// FramePicture: the frame benchmark's picture, one sheet for everything but the
// labels: a 1400 x 640 backdrop, 60 sprites turning, scaled and faded, and five labels
// (one Chinese, four English, one of them boxed and turned).
//
//     const std::string sheet = dir + "/picture_sheet.png";
//     picture::writeSheet(SDL_BENCH_DATA, sheet);      // once, before any window
//     Director::shared().setFrameSize({picture::kWidth, picture::kHeight});
//     director.runWithScene(picture::build(sheet));
#pragma once

#include <string>

#include "stage/math/Rect.hpp"

namespace stage {
class Scene;
}

namespace picture {

inline constexpr int kWidth = 1400, kHeight = 640;
inline constexpr int kSprites = 60;

// Where each picture lies in the sheet (texels, top-left origin).
inline const stage::Rect kBackdrop{0, 0, 1400, 640};
inline const stage::Rect kBadge{0, 648, 128, 128};
inline const stage::Rect kGem{136, 648, 96, 96};
// Rows free for whoever wants the labels in the sheet too (the raw way).
inline constexpr int kFreeTop = 784;
inline constexpr int kSheetWidth = 2048, kSheetHeight = 1024;

// The sheet from the test pictures (the backdrop stretched to 1400 x 640); an empty
// string, or why not.
[[nodiscard]] std::string writeSheet(const std::string& dataDir, const std::string& sheetPath);

// The scene; the director's frame size must be set first. Every sprite turns through
// an action, so each frame moves all 60.
[[nodiscard]] stage::Scene* build(const std::string& sheetPath);

}  // namespace picture
