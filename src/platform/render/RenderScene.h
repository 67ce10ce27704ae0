#pragma once

#include "platform/render/BlobShadow.h"

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace mallard {

class Engine;
class Camera;
class Light;
class Fog;
class Sky;
class MeshRenderer;
class ParticleSystem;
class WaterSurface;
class Foliage;
class TerrainRenderer;

// What one frame shows of the world, gathered in one walk over the active objects (in scene order).
struct RenderScene {
    struct MeshItem {
        const MeshRenderer* renderer = nullptr;
        glm::mat4 world{1.0f}; // object to world
        // The surface its object gives its meshes, if any (a water surface wins over foliage).
        const WaterSurface* water = nullptr;
        const Foliage* foliage = nullptr;
        float flash = 0.0f; // 0 to 1: how far it is drawn toward white (a hit)
    };
    struct TerrainItem {
        const TerrainRenderer* terrain = nullptr;
        glm::mat4 world{1.0f};
    };

    // Null when no camera is enabled: the shell then draws only a clear colour.
    const Camera* camera = nullptr;
    glm::mat4 cameraWorld{1.0f};
    glm::vec3 cameraOffset{0.0f}; // in the world, laid on the camera's place when drawing (a shake)
    const Light* sun = nullptr;
    const Fog* fog = nullptr;
    const Sky* sky = nullptr; // null: the camera's background colour fills the sky
    // The engine's scaled time: water and swaying foliage move with it, so a replay draws the same frames.
    double time = 0.0;
    std::vector<MeshItem> meshes;
    std::vector<TerrainItem> terrains; // those with a mesh to draw
    std::vector<BlobShadow::Spot> shadows;
    std::vector<const ParticleSystem*> particles;

    // Valid until the world changes (the next tick).
    static RenderScene gather(const Engine& engine);
};

} // namespace mallard
