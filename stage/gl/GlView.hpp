// GlView: where the GL renderer's draws go, the output or a render texture.
#pragma once

#include <cstddef>

namespace stage {

struct GlView {
    unsigned framebuffer = 0;
    int width = 0;
    int height = 0;
    float scale = 1;
    bool topRowFirst = false;  // render textures are stored like image files
    int x = 0, y = 0;          // where the view starts in its framebuffer (GL's bottom left)
    bool clip = false;         // nothing drawn outside it (the window's bands)

    // Binds the framebuffer and sets the viewport (and the scissor for a clipped view).
    void bind() const;
};

}  // namespace stage
