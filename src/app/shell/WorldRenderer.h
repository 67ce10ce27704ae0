#pragma once

#include "app/shell/GlProgram.h"
#include "app/shell/MeshCache.h"
#include "app/shell/TextureCache.h"

#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace mallard {

struct RenderScene;
class MaterialLibrary;
class MeshLibrary;

// Draws the world of a RenderScene: the camera's clear colour, opaque meshes instanced by mesh and texture,
// translucent surfaces far to near, then particles. Black and nothing else when no camera is enabled.
class WorldRenderer {
public:
    WorldRenderer(GlDialect dialect, const std::filesystem::path& textureFolder);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // False when a shader failed to build (logged); draw() then only clears.
    bool valid() const { return world_.valid() && particles_.valid(); }
    void draw(const RenderScene& scene, MeshLibrary& meshes, MaterialLibrary& materials, glm::ivec2 viewport);

private:
    struct Batch {
        const GpuMesh* mesh = nullptr;
        GLuint texture = 0;
        size_t first = 0;
        size_t count = 0;
    };
    struct Item;

    std::vector<Item> collectItems(const RenderScene& scene, MeshLibrary& meshes, MaterialLibrary& materials,
                                   const glm::vec3& eye);
    void setWorldUniforms(const RenderScene& scene, const glm::mat4& viewProjection, const glm::vec3& eye) const;
    void drawBatches(const std::vector<Batch>& batches) const;
    void drawParticles(const RenderScene& scene, const glm::mat4& viewProjection);

    GlProgram world_;
    GlProgram particles_;
    MeshCache meshes_;
    TextureCache textures_;
    std::vector<MeshInstance> instances_;
    GLuint particleArray_ = 0;
    GLuint particleBuffer_ = 0;
};

} // namespace mallard
