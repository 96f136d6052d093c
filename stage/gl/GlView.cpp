/*
 * Directs later GL draws into one view's rectangle.
 */
#include "stage/gl/GlView.hpp"

#include <GLES2/gl2.h>

namespace stage {

void GlView::bind() const {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(x, y, width, height);
    if (clip) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(x, y, width, height);
    } else {
        // A clipped view bound earlier would otherwise still cut this one.
        glDisable(GL_SCISSOR_TEST);
    }
}

}  // namespace stage
