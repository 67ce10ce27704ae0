#pragma once

#include "app/shell/Gl.h"
#include "app/shell/Shaders.h"

#include <string>
#include <string_view>

namespace mallard {

// Which GL the shaders are compiled for. The sources are written once, in the subset both dialects accept
// (explicit in/out, layout locations, texture()); only the first lines differ.
enum class GlDialect { Core33, Es30 };

// A linked shader program. Built from a vertex and a fragment body without a #version line.
class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(GlProgram&& other) noexcept;
    GlProgram& operator=(GlProgram&& other) noexcept;
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links, with `defines` (lines such as "#define TEXTURED\n") after the preamble of both stages.
    // On failure logs the compiler's message naming `label` and returns an empty program.
    static GlProgram build(const ShaderSource& source, GlDialect dialect, std::string_view defines = {});

    bool valid() const { return id_ != 0; }
    GLuint id() const { return id_; }
    void use() const { glUseProgram(id_); }
    // The location of a uniform the shader declares (-1 if the compiler dropped it).
    GLint uniform(const char* name) const { return glGetUniformLocation(id_, name); }

private:
    explicit GlProgram(GLuint id) : id_(id) {}
    GLuint id_ = 0;
};

// The preamble for a dialect: the #version line and, for GLES, default precisions.
std::string glslPreamble(GlDialect dialect);

} // namespace mallard
