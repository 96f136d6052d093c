// TextPlacement: where a label's rasterised text lands, for every renderer. The text,
// `texelWidth` x `texelHeight` texels rasterised at `scale` texels a unit, is aligned
// in the label's area as the run says; a boxed run (one with dimensions) cuts off
// what does not fit, an unboxed one only centres. The result is the quad in design
// space (through the label's own quad `box`, so turns and scales follow) and the cut
// in texture space, clamped to [0, 1] and computed in texels, so no rounding of the
// scaled extents lands a texture coordinate past the texture's edge.
//
//     if (auto p = placeText(run, area, w, h, scale, box)) addQuad(texture, p->quad, p->u0, ...);
#pragma once

#include <optional>

#include "stage/math/Size.hpp"
#include "stage/platform/Renderer.hpp"
#include "stage/scene/TextRun.hpp"

namespace stage {

struct TextPlacement {
    Quad quad;
    float u0, v0, u1, v1;  // top-left and bottom-right in texture space, 0..1
};

// None when nothing of the text shows (an empty area, or a box that cuts it all off).
[[nodiscard]] std::optional<TextPlacement> placeText(const TextRun& run, Size area, int texelWidth,
                                                     int texelHeight, float scale, const Quad& box);

}  // namespace stage
