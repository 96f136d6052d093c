// PlaceholderChecker: what every renderer draws where a picture is missing: the
// picture's quad cut into squares about 8 units a side (at most 64 x 64 of them),
// magenta and black in turn, at the sprite's opacity.
//
//     forEachCheckerSquare(quad, color.a, [&](const Quad& square, Color4B c) { drawSolid(square, c); });
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "stage/math/Color.hpp"
#include "stage/platform/Renderer.hpp"

namespace stage {

template <class DrawSquare>
void forEachCheckerSquare(const Quad& quad, std::uint8_t alpha, DrawSquare&& draw) {
    const Vec2 o = quad.corners[0], du = quad.corners[1] - o, dv = quad.corners[3] - o;
    const int nu = std::clamp(static_cast<int>(std::ceil(du.length() / 8)), 1, 64);
    const int nv = std::clamp(static_cast<int>(std::ceil(dv.length() / 8)), 1, 64);
    auto at = [&](int i, int j) {
        return o + du * (static_cast<float>(i) / static_cast<float>(nu)) +
               dv * (static_cast<float>(j) / static_cast<float>(nv));
    };
    for (int j = 0; j < nv; ++j) {
        for (int i = 0; i < nu; ++i) {
            const Color4B c = (i + j) % 2 ? Color4B{0, 0, 0, alpha} : Color4B{255, 0, 255, alpha};
            draw(Quad{{at(i, j), at(i + 1, j), at(i + 1, j + 1), at(i, j + 1)}}, c);
        }
    }
}

}  // namespace stage
