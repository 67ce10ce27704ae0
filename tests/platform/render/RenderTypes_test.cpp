#include "platform/core/TypeRegistry.h"
#include "platform/render/RenderTypes.h"
#include "support/RegisteredNames.h"

#include <gtest/gtest.h>

using namespace mallard;

namespace {

// Scene files and buttons name what is drawn, its fields and its calls exactly so. A type left out of
// registerRenderTypes fails here rather than at a scene load.
TEST(RenderTypesTest, EveryComponentRegistersItsFieldsAndCallableMethodsByName) {
    const mallard::test::ExpectedNames cases[] = {
        {"BlobShadow", {"radius", "opacity", "maxHeight"}, {}},
        {"Camera", {"fieldOfView", "nearClipPlane", "farClipPlane", "backgroundColor", "depth"}, {}},
        {"Fog", {"color", "startDistance", "endDistance"}, {}},
        {"Foliage", {"alphaCutoff", "swayAmount", "swaySpeed"}, {}},
        {"Light", {"color", "intensity", "ambientColor"}, {}},
        {"MeshRenderer", {"mesh", "material", "color"}, {}},
        {"OnScreenButton", {"buttonName"}, {}},
        {"OnScreenJoystick", {"horizontalAxis", "verticalAxis", "deadZone", "handle"}, {}},
        {"ParticleSystem",
         {"playOnAwake", "looping", "duration", "emissionRate", "startLifetime", "startSpeed", "coneAngle", "startSize",
          "startColor", "gravityModifier", "maxParticles", "randomSeed"},
         {"Play", "Stop"}},
        {"Sky", {"zenithColor", "horizonColor", "exponent"}, {}},
        {"TerrainRenderer", {"grassTexture", "dirtTexture", "tileSize", "dirtAngle", "shoreHeight", "color"}, {}},
        {"WaterSurface", {"waveHeight", "waveLength", "waveSpeed", "deepColor", "glancingColor"}, {}},
    };
    TypeRegistry registry;
    registerRenderTypes(registry);
    mallard::test::expectRegisteredNames(registry, cases);
}

} // namespace
