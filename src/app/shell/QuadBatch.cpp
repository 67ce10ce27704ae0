/*
 * Collects quads as triangles in memory and sends each run of equal textures to GL as one draw.
 * begin sets the GL state and empties the batch, and quad appends, flushing by itself when the
 * texture changes. The caller must call flush after the last quad, or the final run is not drawn.
 */
#include "app/shell/QuadBatch.h"

#include "app/shell/Shaders.h"

#include <cstddef>

namespace mallard {

QuadBatch::QuadBatch(GlDialect dialect)
    : plain_(GlProgram::build(kUiShader, dialect)), textured_(GlProgram::build(kUiShader, dialect, kTexturedDefine)) {
    glGenVertexArrays(1, &vertexArray_);
    glGenBuffers(1, &vertexBuffer_);
    // The vertex array remembers the buffer and layout set below, so flush can replace the
    // buffer's data without describing the attributes again.
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    const GLsizei stride = sizeof(UiVertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
}

void QuadBatch::useProgram(const GlProgram& program) const {
    // glUniform calls act on the program in use, so this comes first.
    program.use();
    glUniform2f(program.uniform("uCanvasSize"), canvasSize_.x, canvasSize_.y);
}

QuadBatch::~QuadBatch() {
    glDeleteBuffers(1, &vertexBuffer_);
    glDeleteVertexArrays(1, &vertexArray_);
}

void QuadBatch::begin(glm::vec2 canvasSize, glm::ivec2 viewport) {
    glViewport(0, 0, viewport.x, viewport.y);
    // This state is not restored by flush, so later drawing that needs depth testing or culling
    // must enable it again.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glActiveTexture(GL_TEXTURE0);
    canvasSize_ = canvasSize;
    vertices_.clear();
    texture_ = 0;
}

void QuadBatch::quad(const UiRect& rect, glm::vec2 uvMin, glm::vec2 uvMax, const glm::vec4& color, GLuint texture) {
    // Invisible, empty and inverted quads are dropped before the texture check, so they do not
    // split a run.
    if (color.a <= 0.0f || rect.max.x <= rect.min.x || rect.max.y <= rect.min.y) return;
    if (texture != texture_) {
        // The pending quads belong to the old texture and must be drawn before texture_ changes.
        flush();
        texture_ = texture;
    }
    // The corners go counter-clockwise from the bottom left, and the two triangles share the
    // diagonal a-c. There is no index buffer, so each quad takes six vertices: 10 quads make 60.
    const UiVertex a{rect.min, uvMin, color};
    const UiVertex b{{rect.max.x, rect.min.y}, {uvMax.x, uvMin.y}, color};
    const UiVertex c{rect.max, uvMax, color};
    const UiVertex d{{rect.min.x, rect.max.y}, {uvMin.x, uvMax.y}, color};
    vertices_.insert(vertices_.end(), {a, b, c, a, c, d});
}

void QuadBatch::flush() {
    if (vertices_.empty()) return;
    glBindVertexArray(vertexArray_);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(UiVertex)), vertices_.data(),
                 GL_STREAM_DRAW);
    if (texture_) {
        useProgram(textured_);
        // Sampler 0 matches the texture unit that begin made active.
        glUniform1i(textured_.uniform("uTexture"), 0);
        glBindTexture(GL_TEXTURE_2D, texture_);
    } else {
        useProgram(plain_);
    }
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    // texture_ is kept, so further quads with the same texture simply start a new run.
    vertices_.clear();
}

} // namespace mallard
