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
// The world shader's surfaces (see kWorldShader).
inline constexpr std::string_view kFoliageDefines = "#define TEXTURED\n#define FOLIAGE\n";
inline constexpr std::string_view kWaterDefine = "#define WATER\n";
inline constexpr std::string_view kTerrainDefines = "#define TEXTURED\n#define TERRAIN\n";
// The spot shader's shadows: a dark core with a soft rim, where particles fade from their centre.
inline constexpr std::string_view kShadowDefine = "#define SHADOW\n";
// Shaped shadows: the spot's corner is its place in its tile of the silhouettes' texture, its colour's red and green
// the tile's corner there, its alpha the darkness.
inline constexpr std::string_view kShapedShadowDefines = "#define SHADOW\n#define SHAPED\n";
// The world shader drawing a silhouette: every fragment white, for the shaped shadows' texture.
inline constexpr std::string_view kSilhouetteDefine = "#define SILHOUETTE\n";

// Lit, fogged, instanced meshes: vertex locations 0-2 (position, normal, uv), instance locations 3-10
// (model matrix columns, normal matrix columns, colour).
extern const ShaderSource kWorldShader;
// The sky's gradient on a dome at the far plane: vertex location 0, a direction from the eye.
extern const ShaderSource kSkyShader;
// Copies a texture of the world's picture to the screen with its edges smoothed; no vertex input.
extern const ShaderSource kEdgeFilterShader;
// Soft round spots expanded on the CPU (particles facing the camera, shadows lying on the ground): position, corner
// (-1..1), colour.
extern const ShaderSource kParticleShader;
// Tinted 2D quads on the canvas: position in canvas pixels, uv, colour.
extern const ShaderSource kUiShader;

// Every program the shell builds: a source and its defines.
struct ShaderVariant {
    const ShaderSource* source;
    std::string_view defines;
};
inline constexpr std::array<ShaderVariant, 13> kAllShaderVariants{{{&kWorldShader, {}},
                                                                   {&kWorldShader, kTexturedDefine},
                                                                   {&kWorldShader, kFoliageDefines},
                                                                   {&kWorldShader, kWaterDefine},
                                                                   {&kWorldShader, kTerrainDefines},
                                                                   {&kWorldShader, kSilhouetteDefine},
                                                                   {&kSkyShader, {}},
                                                                   {&kEdgeFilterShader, {}},
                                                                   {&kParticleShader, {}},
                                                                   {&kParticleShader, kShadowDefine},
                                                                   {&kParticleShader, kShapedShadowDefines},
                                                                   {&kUiShader, {}},
                                                                   {&kUiShader, kTexturedDefine}}};

} // namespace mallard
