#pragma once

#include "app/shell/GlProgram.h"
#include "app/shell/MeshCache.h"
#include "app/shell/TextureCache.h"
#include "platform/render/Frustum.h"

#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace mallard {

struct RenderScene;
class MaterialLibrary;
class MeshLibrary;

// Draws the world of a RenderScene: the camera's clear colour, then what is in view (round shapes that look small
// cut coarsely): opaque meshes instanced by mesh and texture, translucent surfaces far to near, particles.
// Black and nothing else when no camera is enabled.
class WorldRenderer {
public:
    WorldRenderer(GlDialect dialect, const std::filesystem::path& textureFolder);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // False when a shader failed to build (logged); draw() then only clears.
    bool valid() const { return plain_.valid() && textured_.valid() && particles_.valid(); }
    void draw(const RenderScene& scene, MeshLibrary& meshes, MaterialLibrary& materials, glm::ivec2 viewport);

private:
    struct Batch {
        const GpuMesh* mesh = nullptr;
        GLuint texture = 0;
        size_t first = 0;
        size_t count = 0;
    };
    struct Item;
    struct View {
        Frustum frustum;
        glm::vec3 eye;
        float pixelsPerUnitAtOne; // screen pixels covered by one unit at one unit from the eye
    };

    // What is in view, with the detail it needs and its material.
    std::vector<Item> collectItems(const RenderScene& scene, const View& view, MeshLibrary& meshes,
                                   MaterialLibrary& materials);
    void batchItems(std::vector<Item>& items, std::vector<Batch>& opaque, std::vector<Batch>& translucent);
    void setWorldUniforms(const GlProgram& program, const RenderScene& scene, const glm::mat4& viewProjection,
                          const glm::vec3& eye) const;
    void drawBatches(const std::vector<Batch>& batches, const RenderScene& scene, const glm::mat4& viewProjection,
                     const glm::vec3& eye) const;
    void drawParticles(const RenderScene& scene, const glm::mat4& viewProjection);

    GlProgram plain_;    // untextured materials
    GlProgram textured_; // materials with a main texture
    GlProgram particles_;
    MeshCache meshes_;
    TextureCache textures_;
    std::vector<MeshInstance> instances_;
    GLuint particleArray_ = 0;
    GLuint particleBuffer_ = 0;
};

} // namespace mallard
