// The reference scene of the screenshot tests and the frame benchmark: a backdrop, a
// dozen sprites rotated, scaled, tinted and faded, a translucent panel and two labels
// (恭喜过关 in the Kai face, English in Quicksand), at 1340 x 640.
//
// `spinning` more sprites, each rotating and alpha-blended, can be added for the
// benchmark; they turn through actions, so a frame is update plus draw.
#pragma once

#include <string>

namespace stage {
class Scene;
}

namespace reference {

inline constexpr const char* kKaiFont = "/usr/share/fonts/truetype/arphic/ukai.ttc";
inline constexpr const char* kLatinFont = "/usr/share/fonts/truetype/quicksand/Quicksand-Bold.ttf";

// `dataDir` holds ref_backdrop.png, ref_badge.png and ref_gem.png. The director's
// frame size must be set first.
[[nodiscard]] stage::Scene* buildScene(const std::string& dataDir, int spinning = 0);

// Three more labels along the top, to the five of a busy screen (the benchmarks).
void addBusyLabels(stage::Scene* scene);

// Frame `frame`'s changes for the tests that redraw only what changed: one sprite
// moves `stepX` to the right and turns, another shows on odd frames.
void changeForFrame(stage::Scene* scene, int frame, float stepX);

}  // namespace reference
