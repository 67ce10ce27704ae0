#pragma once

#include "app/shell/Gl.h"

#include <glm/vec2.hpp>

namespace mallard {

// Where the world is drawn at a fraction of the window's resolution before it is stretched over the window: the
// cheapest trade of sharpness for speed on a slow GPU, as the player's graphics quality asks.
class ScaledTarget {
public:
    ScaledTarget() = default;
    ~ScaledTarget();
    ScaledTarget(const ScaledTarget&) = delete;
    ScaledTarget& operator=(const ScaledTarget&) = delete;

    // Binds a target of windowSize * scale (made or resized as needed) and returns its size; at scale 1 the
    // window's own framebuffer stays bound and windowSize is returned.
    glm::ivec2 begin(glm::ivec2 windowSize, float scale);
    // Stretches what was drawn since begin() over the window's framebuffer, which is bound afterwards.
    void end(glm::ivec2 windowSize);

private:
    void release();

    GLuint framebuffer_ = 0;
    GLuint colour_ = 0;
    GLuint depth_ = 0;
    glm::ivec2 size_{0};
    bool drawing_ = false;
};

} // namespace mallard
