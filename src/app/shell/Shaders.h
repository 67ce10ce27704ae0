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

// Lit, fogged, instanced meshes: vertex locations 0-2 (position, normal, uv), instance locations 3-10
// (model matrix columns, normal matrix columns, colour).
extern const ShaderSource kWorldShader;
// Camera-facing particles, expanded on the CPU: position, corner (-1..1), colour.
extern const ShaderSource kParticleShader;
// Textured, tinted 2D quads on the canvas: position in canvas pixels, uv, colour.
extern const ShaderSource kUiShader;

inline constexpr std::array<const ShaderSource*, 3> kAllShaders{&kWorldShader, &kParticleShader, &kUiShader};

} // namespace mallard
