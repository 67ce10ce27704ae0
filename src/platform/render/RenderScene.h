#pragma once

#include <glm/mat4x4.hpp>
#include <vector>

namespace mallard {

class Engine;
class Camera;
class Light;
class Fog;
class MeshRenderer;
class ParticleSystem;

// What one frame shows of the world, gathered in one walk over the active objects (in scene order).
struct RenderScene {
    struct MeshItem {
        const MeshRenderer* renderer = nullptr;
        glm::mat4 world{1.0f}; // object to world
    };

    // Null when no camera is enabled: the shell then draws only a clear colour.
    const Camera* camera = nullptr;
    glm::mat4 cameraWorld{1.0f};
    const Light* sun = nullptr;
    const Fog* fog = nullptr;
    std::vector<MeshItem> meshes;
    std::vector<const ParticleSystem*> particles;

    // Valid until the world changes (the next tick).
    static RenderScene gather(const Engine& engine);
};

} // namespace mallard
