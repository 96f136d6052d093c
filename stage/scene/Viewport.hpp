// Viewport: where a scene's visible window lands in the frame (the window's or the
// surface's pixels). The picture keeps its proportions: it is scaled to fit and
// centred, and what it leaves free on two sides is a band that shows no scene.
//
//     const Viewport v = Viewport::fit({1138, 640}, {1024, 768});  // bands above and below
//     if (auto at = v.toDesign({512, 20})) ...;                       // none: in the top band
#pragma once

#include <optional>

#include "stage/math/Size.hpp"
#include "stage/math/Vec2.hpp"

namespace stage {

struct Viewport {
    Size visible;  // design units of the scene's window
    Size frame;    // pixels
    float scale = 1;
    Vec2 origin;  // pixels from the frame's top-left to the picture's top-left

    [[nodiscard]] static Viewport fit(Size visible, Size frame);

    // The picture's size in pixels.
    [[nodiscard]] Size pictureSize() const { return {visible.width * scale, visible.height * scale}; }
    [[nodiscard]] bool hasBands() const;
    // A pixel (y down from the top-left) as a design point (y up), wherever it lies.
    [[nodiscard]] Vec2 toDesignUnclamped(Vec2 pixelYDown) const;
    // None for a pixel in a band.
    [[nodiscard]] std::optional<Vec2> toDesign(Vec2 pixelYDown) const;
    // The nearest point of the visible window: a finger that slides into a band stays
    // on the picture's edge.
    [[nodiscard]] Vec2 clampToVisible(Vec2 design) const;
    // A design point as a pixel (y down).
    [[nodiscard]] Vec2 toPixel(Vec2 design) const;
};

}  // namespace stage
