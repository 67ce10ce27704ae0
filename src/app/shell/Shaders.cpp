#include "app/shell/Shaders.h"

namespace mallard {

// Lighting and fog are per vertex (one sun, ambient and linear fog need no more; planes are subdivided so that
// fog follows distance): software GL spends its time in the fragment stage. The surfaces of the game's world are
// variants of this one shader:
//  FOLIAGE (with TEXTURED): the mesh sways, more the higher above its origin; cut-out texels are discarded; both
//    faces are lit alike.
//  WATER: two crossing trains of waves lift the vertices; colour from the view angle, with the sun's glint.
//  TERRAIN (with TEXTURED): grass and dirt (packed in one texture) laid in world space, blended by slope, height and
//    a ragged noise.
const ShaderSource kWorldShader{"world",
                                R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 iModel0;
layout(location = 4) in vec4 iModel1;
layout(location = 5) in vec4 iModel2;
layout(location = 6) in vec4 iModel3;
layout(location = 7) in vec3 iNormal0;
layout(location = 8) in vec3 iNormal1;
layout(location = 9) in vec3 iNormal2;
layout(location = 10) in vec4 iColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec2 uFog; // Fog::startAndInverseRange(); (0, 0) without fog
#ifdef FOLIAGE
uniform vec2 uSway; // (sideways units per unit of height, the wind's angle now in radians)
#endif
#ifdef WATER
uniform vec4 uWaves; // WaterSurface::shaderWaves() and its wrapped time
uniform vec3 uDeepColor;
uniform vec3 uGlancingColor;
#endif
#ifdef TERRAIN
uniform vec4 uTerrain; // (cosine of the slope where dirt is full, where it starts, shore height, 1 / tile size)
out float vDirt;
#endif
out vec2 vUv;
out vec4 vColor; // the instance's colour, lit: software GL pays for every value it interpolates
out float vFog;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    vColor = iColor;
#ifdef FOLIAGE
    // Each plant its own phase, from where it stands.
    float phase = uSway.y + dot(iModel3.xz, vec2(0.37, 0.61));
    float lean = uSway.x * max(world.y - iModel3.y, 0.0);
    world.xz += lean * vec2(sin(phase), 0.4 * sin(2.0 * phase + 1.0));
    vColor.rgb *= uAmbient + uSunColor * abs(dot(n, uSunDirection));
#elif defined(WATER)
    // Must match WaterSurface::heightAt.
    vec2 d1 = vec2(0.8, 0.6) * uWaves.y, d2 = vec2(-0.6, 0.8) * uWaves.y * 1.7;
    float a1 = dot(d1, world.xz) - uWaves.z * uWaves.w, a2 = dot(d2, world.xz) - uWaves.z * uWaves.w;
    world.y += uWaves.x * (0.6 * sin(a1) + 0.4 * sin(a2));
    vec2 slope = uWaves.x * (0.6 * cos(a1) * d1 + 0.4 * cos(a2) * d2);
    n = normalize(vec3(-slope.x, 1.0, -slope.y));
    vec3 toEye = normalize(uCameraPosition - world.xyz);
    float glancing = pow(1.0 - max(dot(n, toEye), 0.0), 3.0);
    float glint = pow(max(dot(n, normalize(toEye - uSunDirection)), 0.0), 80.0);
    vec3 lit = mix(uDeepColor, uGlancingColor, glancing) * iColor.rgb *
               (uAmbient + uSunColor * max(dot(n, -uSunDirection), 0.0));
    vColor = vec4(lit + uSunColor * glint, mix(iColor.a, 1.0, glancing));
#else
    vColor.rgb *= uAmbient + uSunColor * max(dot(n, -uSunDirection), 0.0);
#endif
#ifdef TERRAIN
    float ragged = fract(sin(dot(floor(world.xz * 2.0), vec2(12.9898, 78.233))) * 43758.5453) - 0.5;
    float steep = 1.0 - smoothstep(uTerrain.x, uTerrain.y, n.y);
    float shore = 1.0 - smoothstep(uTerrain.z - 0.3, uTerrain.z + 0.3, world.y);
    vDirt = clamp(max(steep, shore) + 0.35 * ragged, 0.0, 1.0);
    vUv = world.xz * uTerrain.w;
#else
    vUv = aUv;
#endif
    vFog = clamp((distance(world.xyz, uCameraPosition) - uFog.x) * uFog.y, 0.0, 1.0);
    gl_Position = uViewProjection * world;
}
)",
                                R"(
in vec2 vUv;
in vec4 vColor;
in float vFog;
uniform vec3 uFogColor;
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
#ifdef TERRAIN
uniform vec3 uDirtColor;
in float vDirt;
#endif
#ifdef FOLIAGE
uniform float uAlphaCutoff;
#endif
layout(location = 0) out vec4 oColor;
void main() {
#ifdef TERRAIN
    // One fetch a pixel: the grass's colour in rgb, the dirt's brightness in alpha (its mean colour in uDirtColor).
    // Fetching two textures to mix them cost a quarter of a level's frame on software GL.
    vec4 ground = texture(uTexture, vUv);
    vec4 base = vec4(mix(ground.rgb, uDirtColor * (2.0 * ground.a), vDirt), 1.0) * vColor;
#elif defined(TEXTURED)
    vec4 base = texture(uTexture, vUv) * vColor;
#else
    vec4 base = vColor;
#endif
#ifdef FOLIAGE
    if (base.a < uAlphaCutoff) discard;
    base.a = 1.0;
#endif
#ifdef SILHOUETTE
    oColor = vec4(1.0);
#else
    oColor = vec4(mix(base.rgb, uFogColor, vFog), base.a);
#endif
}
)"};

// A dome around the eye (directions from it) at the far plane, drawn after the opaque world where nothing covers
// it. Everything is worked out per vertex on a finely cut dome, the clouds too (soft, from a tiling density laid on a
// plane overhead, thinning toward the horizon): per-pixel work over the open sky cost more than the rest of the
// sky's drawing on software GL.
const ShaderSource kSkyShader{"sky",
                              R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uZenithColor;
uniform vec3 uHorizonColor;
uniform float uExponent;
uniform vec3 uToSun;
uniform vec3 uSunColor;
uniform sampler2D uClouds;
uniform vec4 uCloud; // (cover, drift along x and z in texture units, 1 with a cloud texture)
uniform vec3 uCloudColor;
out vec3 vColor;
void main() {
    // Must match Sky::colorToward (before the sun and the clouds).
    vec3 direction = normalize(aPosition);
    vec3 color = mix(uHorizonColor, uZenithColor, pow(max(direction.y, 0.0), uExponent));
    float s = max(dot(direction, uToSun), 0.0);
    float s2 = s * s;
    float s8 = s2 * s2;
    s8 *= s8;
    float s64 = s8 * s8;
    s64 *= s64;
    color += uSunColor * (0.2 * s8 + 0.8 * s64 * s64);
    if (uCloud.w > 0.0 && direction.y > 0.0) {
        vec2 uv = direction.xz / (direction.y + 0.15) * 0.3 + uCloud.yz;
        float density = textureLod(uClouds, uv, 0.0).r;
        float amount = smoothstep(1.0 - uCloud.x, 1.25 - uCloud.x, density) * smoothstep(0.0, 0.25, direction.y);
        color = mix(color, uCloudColor * (0.8 + 0.2 * density) + uSunColor * 0.2 * s8, amount * 0.92);
    }
    vColor = color;
    vec4 clip = uViewProjection * vec4(uCameraPosition + direction, 1.0);
    gl_Position = clip.xyww;
}
)",
                              R"(
in vec3 vColor;
layout(location = 0) out vec4 oColor;
void main() {
    oColor = vec4(vColor, 1.0);
}
)"};

// The world's picture, drawn off screen, copied into the window with its edges smoothed. Two bilinear taps at the
// corners of the pixel each average a block of four; where they and the pixel disagree in brightness (an edge),
// the pixel is blended toward their mean. Three fetches a pixel: a fuller FXAA-style filter cost more than the
// whole world on software GL.
const ShaderSource kEdgeFilterShader{"edge filter",
                                     R"(
out vec2 vUv;
void main() {
    vec2 corner = vec2(gl_VertexID == 1 ? 3.0 : -1.0, gl_VertexID == 2 ? 3.0 : -1.0);
    vUv = corner * 0.5 + 0.5;
    gl_Position = vec4(corner, 0.0, 1.0);
}
)",
                                     R"(
in vec2 vUv;
uniform sampler2D uScene;
uniform vec2 uTexel; // one pixel in texture units
layout(location = 0) out vec4 oColor;
void main() {
    const vec3 toLuma = vec3(0.299, 0.587, 0.114);
    vec3 centre = texture(uScene, vUv).rgb;
    vec3 around = 0.5 * (texture(uScene, vUv + 0.5 * uTexel).rgb + texture(uScene, vUv - 0.5 * uTexel).rgb);
    // Flat areas and the faint grain of textures keep their pixel exactly; hard edges take the mean.
    float contrast = abs(dot(around - centre, toLuma));
    oColor = vec4(mix(centre, around, smoothstep(0.04, 0.12, contrast)), 1.0);
}
)"};

const ShaderSource kParticleShader{"particle",
                                   R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aPosition, 1.0);
}
)",
                                   R"(
in vec2 vCorner;
in vec4 vColor;
#ifdef SHAPED
uniform sampler2D uShapes;
uniform vec2 uTile; // (a tile's side, a texel's side) in texture units
#endif
layout(location = 0) out vec4 oColor;
void main() {
#ifdef SHAPED
    // Two bilinear taps two texels apart: a soft edge at the cost of two fetches a pixel.
    vec2 uv = vColor.rg + clamp(vCorner, 0.0, 1.0) * uTile.x;
    float d = uTile.y;
    float cover = texture(uShapes, uv + vec2(d, d)).r + texture(uShapes, uv - vec2(d, d)).r;
    vec2 inside = step(vec2(0.0), vCorner) * step(vCorner, vec2(1.0));
    oColor = vec4(0.0, 0.0, 0.0, 0.5 * cover * vColor.a * inside.x * inside.y);
#else
    // A soft round spot on the square quad.
#ifdef SHADOW
    float edge = 1.0 - smoothstep(0.45, 1.0, length(vCorner));
#else
    float edge = clamp(1.0 - length(vCorner), 0.0, 1.0);
#endif
    oColor = vec4(vColor.rgb, vColor.a * edge);
#endif
}
)"};

const ShaderSource kUiShader{"ui",
                             R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uCanvasSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uCanvasSize * 2.0 - 1.0, 0.0, 1.0);
}
)",
                             R"(
in vec2 vUv;
in vec4 vColor;
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
layout(location = 0) out vec4 oColor;
void main() {
#ifdef TEXTURED
    oColor = texture(uTexture, vUv) * vColor;
#else
    oColor = vColor;
#endif
}
)"};

} // namespace mallard
