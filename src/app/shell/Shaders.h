#pragma once

#include <array>
#include <string_view>

namespace mallard {

// The shell's shader bodies, kept to the subset that compiles both as GLSL 330 core and as GLSL ES 300.
struct ShaderSource {
    std::string_view name;
    std::string_view vertex;
    std::string_view fragment;
};

// Built with this define, the world and UI shaders multiply in a texture; without it they draw plain colour, which
// software GL shades much faster.
inline constexpr std::string_view kTexturedDefine = "#define TEXTURED\n";

// Lit, fogged, instanced meshes: vertex locations 0-2 (position, normal, uv), instance locations 3-10
// (model matrix columns, normal matrix columns, colour).
extern const ShaderSource kWorldShader;
// Camera-facing particles, expanded on the CPU: position, corner (-1..1), colour.
extern const ShaderSource kParticleShader;
// Tinted 2D quads on the canvas: position in canvas pixels, uv, colour.
extern const ShaderSource kUiShader;

// Every program the shell builds: a source and its defines.
struct ShaderVariant {
    const ShaderSource* source;
    std::string_view defines;
};
inline constexpr std::array<ShaderVariant, 5> kAllShaderVariants{{{&kWorldShader, {}},
                                                                  {&kWorldShader, kTexturedDefine},
                                                                  {&kParticleShader, {}},
                                                                  {&kUiShader, {}},
                                                                  {&kUiShader, kTexturedDefine}}};

} // namespace mallard
