#pragma once

#include "app/shell/GlProgram.h"
#include "platform/ui/UiValues.h"

#include <glm/vec4.hpp>
#include <vector>

namespace mallard {

// Textured, tinted quads on the canvas (origin bottom-left, y up), drawn in the order given with alpha blending.
// Consecutive quads with the same texture become one draw call.
class QuadBatch {
public:
    explicit QuadBatch(GlDialect dialect);
    ~QuadBatch();
    QuadBatch(const QuadBatch&) = delete;
    QuadBatch& operator=(const QuadBatch&) = delete;

    bool valid() const { return plain_.valid() && textured_.valid(); }
    // Starts a pass over the whole viewport showing canvasSize canvas pixels.
    void begin(glm::vec2 canvasSize, glm::ivec2 viewport);
    // uvMin is the texture coordinate at rect.min (the bottom-left corner), uvMax at rect.max. Texture 0 is plain
    // colour.
    void quad(const UiRect& rect, glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4& color, GLuint texture);
    // Draws what is pending.
    void flush();

private:
    struct UiVertex {
        glm::vec2 position;
        glm::vec2 uv;
        glm::vec4 color;
    };

    void useProgram(const GlProgram& program) const;

    GlProgram plain_;
    GlProgram textured_;
    glm::vec2 canvasSize_{1.0f};
    GLuint vertexArray_ = 0;
    GLuint vertexBuffer_ = 0;
    GLuint texture_ = 0;
    std::vector<UiVertex> vertices_;
};

} // namespace mallard
