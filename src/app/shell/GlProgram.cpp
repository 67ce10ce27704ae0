/*
 * Turns a pair of shader bodies into a linked GL program and owns its id. Each stage is compiled
 * from preamble, defines and body joined in that order, then both are linked. A failure at either
 * step is logged, its GL objects are deleted and an empty program with id 0 is returned. Moving a
 * program hands over the id, so one owner deletes it.
 */
#include "app/shell/GlProgram.h"

#include "platform/core/Log.h"

#include <utility>

namespace mallard {

namespace {

std::string infoLog(GLuint object, bool isProgram) {
    GLint length = 0;
    if (isProgram)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one character, so an object without a log gives an empty string.
    std::string text(static_cast<size_t>(std::max(length, 1)), '\0');
    if (isProgram)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    // Going through c_str() ends the text at the first null; GL's length includes the terminator,
    // which would otherwise stay in the string.
    return text.c_str();
}

GLuint compile(GLenum stage, std::string_view label, std::string_view body, GlDialect dialect,
               std::string_view defines) {
    // The preamble goes first because GLSL allows only comments and white space before #version.
    std::string source = glslPreamble(dialect);
    source += defines;
    source += body;
    const GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    Log::error(std::string("shader ") + std::string(label) + (stage == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
               " does not compile: " + infoLog(shader, false));
    glDeleteShader(shader);
    return 0;
}

} // namespace

std::string glslPreamble(GlDialect dialect) {
    if (dialect == GlDialect::Core33) return "#version 330 core\n";
    return "#version 300 es\nprecision highp float;\nprecision highp int;\n";
}

GlProgram GlProgram::build(const ShaderSource& source, GlDialect dialect, std::string_view defines) {
    const GLuint vs = compile(GL_VERTEX_SHADER, source.name, source.vertex, dialect, defines);
    // A failed vertex stage skips the fragment stage, so one build logs at most one compile error.
    const GLuint fs = vs ? compile(GL_FRAGMENT_SHADER, source.name, source.fragment, dialect, defines) : 0;
    if (!fs) {
        if (vs) glDeleteShader(vs);
        return {};
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    glDeleteShader(vs); // flagged: freed with the program
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok) return GlProgram(program);
    Log::error("shader " + std::string(source.name) + " does not link: " + infoLog(program, true));
    glDeleteProgram(program);
    return {};
}

GlProgram::~GlProgram() {
    if (id_) glDeleteProgram(id_);
}

GlProgram::GlProgram(GlProgram&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

GlProgram& GlProgram::operator=(GlProgram&& other) noexcept {
    if (this != &other) {
        if (id_) glDeleteProgram(id_);
        // Leaves the source with id 0, which its destructor skips.
        id_ = std::exchange(other.id_, 0);
    }
    return *this;
}

} // namespace mallard
