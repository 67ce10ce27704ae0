/*
 * Lets drawing go to a smaller offscreen framebuffer that is then stretched over the window. begin
 * returns the size to draw at, and end copies the result to framebuffer 0. When begin falls back
 * to the window size, end does nothing.
 */
#include "app/shell/ScaledTarget.h"

#include <glm/common.hpp>

namespace mallard {

ScaledTarget::~ScaledTarget() {
    release();
}

void ScaledTarget::release() {
    if (framebuffer_) glDeleteFramebuffers(1, &framebuffer_);
    if (colour_) glDeleteRenderbuffers(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second release harmless, and the zero size makes begin build the target
    // again.
    framebuffer_ = colour_ = depth_ = 0;
    size_ = glm::ivec2(0);
}

glm::ivec2 ScaledTarget::begin(glm::ivec2 windowSize, float scale) {
    drawing_ = scale < 1.0f;
    if (!drawing_) return windowSize;
    // Fractions are cut off and each side keeps at least one pixel: 1281 x 721 at 0.5 gives 640 x
    // 360.
    const glm::ivec2 size = glm::max(glm::ivec2(glm::vec2(windowSize) * scale), glm::ivec2(1));
    // Storage is rebuilt only when the size changes, so a steady window and scale reuse it each
    // frame.
    if (size != size_) {
        release();
        glGenFramebuffers(1, &framebuffer_);
        glGenRenderbuffers(1, &colour_);
        glGenRenderbuffers(1, &depth_);
        glBindRenderbuffer(GL_RENDERBUFFER, colour_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
        glBindRenderbuffer(GL_RENDERBUFFER, depth_);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size.x, size.y);
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour_);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth_);
        size_ = size;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer_);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        // Drawn sharp rather than not at all.
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        drawing_ = false;
        return windowSize;
    }
    return size_;
}

void ScaledTarget::end(glm::ivec2 windowSize) {
    if (!drawing_) return;
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // Only colour is copied; GL does not allow linear filtering when a blit includes depth.
    glBlitFramebuffer(0, 0, size_.x, size_.y, 0, 0, windowSize.x, windowSize.y, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    drawing_ = false;
}

} // namespace mallard
