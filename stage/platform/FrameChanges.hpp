// Which quads of a frame differ from the frame on screen, for a renderer that redraws
// only where something changed. Both frames' quads are walked together: equal quads
// are drawn the same; a quad that differs changed where it was and where it is; a few
// quads more or fewer in one frame (a node shown or hidden) changed where they are.
//
//     forEachChange(now.size(), shown.size(), sameQuad,
//                   [&](FrameOf frame, std::size_t from, std::size_t to) {
//                       cover(frame == FrameOf::Now ? now : shown, from, to);
//                   });
#pragma once

#include <cstddef>

namespace stage {

enum class FrameOf { Now, Shown };

// Calls changed(frame, from, to) for every run [from, to) of that frame's quads that
// is not drawn the same in the other frame. same(i, j): quad i of this frame is quad j
// of the shown one.
template <class Same, class Changed>
void forEachChange(std::size_t now, std::size_t shown, Same same, Changed changed) {
    // How far ahead a quad is looked for before it counts as changed in place.
    constexpr std::size_t kLookAhead = 8;
    std::size_t i = 0, j = 0;
    while (i < now || j < shown) {
        if (i < now && j < shown && same(i, j)) {
            ++i, ++j;
            continue;
        }
        bool skipped = false;
        for (std::size_t d = 1; d <= kLookAhead && !skipped; ++d) {
            if (j + d < shown && i < now && same(i, j + d)) {
                changed(FrameOf::Shown, j, j + d);  // gone from this frame
                j += d;
                skipped = true;
            } else if (i + d < now && j < shown && same(i + d, j)) {
                changed(FrameOf::Now, i, i + d);  // new in this frame
                i += d;
                skipped = true;
            }
        }
        if (skipped) continue;
        if (i < now) changed(FrameOf::Now, i, i + 1), ++i;
        if (j < shown) changed(FrameOf::Shown, j, j + 1), ++j;
    }
}

}  // namespace stage
