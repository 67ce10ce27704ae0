#include "app/shell/Shaders.h"

namespace mallard {

// Lighting and fog are per vertex (one sun, ambient and linear fog need no more; planes are subdivided so that
// fog follows distance): software GL spends its time in the fragment stage.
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
out vec2 vUv;
out vec4 vColor;
out vec3 vLight;
out float vFog;
void main() {
    vec4 world = mat4(iModel0, iModel1, iModel2, iModel3) * vec4(aPosition, 1.0);
    vec3 n = normalize(mat3(iNormal0, iNormal1, iNormal2) * aNormal);
    vLight = uAmbient + uSunColor * max(dot(n, -uSunDirection), 0.0);
    vFog = clamp((distance(world.xyz, uCameraPosition) - uFog.x) * uFog.y, 0.0, 1.0);
    vUv = aUv;
    vColor = iColor;
    gl_Position = uViewProjection * world;
}
)",
                                R"(
in vec2 vUv;
in vec4 vColor;
in vec3 vLight;
in float vFog;
uniform vec3 uFogColor;
#ifdef TEXTURED
uniform sampler2D uTexture;
#endif
layout(location = 0) out vec4 oColor;
void main() {
#ifdef TEXTURED
    vec4 base = texture(uTexture, vUv) * vColor;
#else
    vec4 base = vColor;
#endif
    oColor = vec4(mix(base.rgb * vLight, uFogColor, vFog), base.a);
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
layout(location = 0) out vec4 oColor;
void main() {
    // A soft round spot on the square quad.
    float edge = clamp(1.0 - length(vCorner), 0.0, 1.0);
    oColor = vec4(vColor.rgb, vColor.a * edge);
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
