#pragma once

#include "app/shell/GlProgram.h"
#include "app/shell/MeshCache.h"
#include "app/shell/RenderOptions.h"
#include "app/shell/TextureCache.h"
#include "platform/render/Frustum.h"

#include <array>
#include <filesystem>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <vector>

namespace mallard {

struct RenderScene;
class MaterialLibrary;
class MeshLibrary;
class Component;

// Draws the world of a RenderScene: the camera's clear colour, then what is in view (round shapes that look small
// cut coarsely): opaque meshes, foliage and terrain instanced by mesh, texture and surface; the sky where nothing
// covers it; shadows on the ground; translucent surfaces (water) far to near; particles. Black and nothing else
// when no camera is enabled.
class WorldRenderer {
public:
    static constexpr int kDefaultSamples = 1;

    WorldRenderer(GlDialect dialect, const std::filesystem::path& textureFolder);
    ~WorldRenderer();
    WorldRenderer(const WorldRenderer&) = delete;
    WorldRenderer& operator=(const WorldRenderer&) = delete;

    // False when a shader failed to build (logged); draw() then only clears.
    bool valid() const;
    // Draws into the framebuffer bound now, with the effects the options allow (their scale is the caller's: the
    // viewport is the size of what is bound). With smoothEdges the world is drawn off screen first and copied back
    // through an edge filter.
    void draw(const RenderScene& scene, MeshLibrary& meshes, MaterialLibrary& materials, glm::ivec2 viewport,
              const RenderOptions& options = {});

    // Copies the world's picture drawn last into the framebuffer bound now, of this viewport's size, to be shown
    // again by drawKeptPicture (a hit-stop); false when there is none of that size.
    void keepPicture(glm::ivec2 viewport);
    bool drawKeptPicture(glm::ivec2 viewport);

private:
    // Which variant of the world shader draws a surface.
    enum class Look { Plain, Textured, Foliage, Terrain, Water, Count };
    // What a draw sets beyond the shared uniforms: its surface component (water, terrain) and values (foliage: its
    // settings, so that plants of equal settings share one instanced draw; terrain: the dirt's mean colour).
    struct Surface {
        const Component* component = nullptr;
        std::array<float, 3> values{};
        auto operator<=>(const Surface&) const = default;
    };
    struct Batch {
        Look look = Look::Plain;
        const GpuMesh* mesh = nullptr;
        GLuint texture = 0;
        Surface surface;
        size_t first = 0;
        size_t count = 0;
    };
    struct Item;
    struct View {
        Frustum frustum;
        glm::vec3 eye;
        float pixelsPerUnitAtOne; // screen pixels covered by one unit at one unit from the eye
    };
    struct SpotVertex {
        glm::vec3 position;
        glm::vec2 corner;
        glm::vec4 color;
    };
    // One shaped shadow this frame: the spot it replaces, its tile of the silhouettes' texture, the sun's view
    // that draws its caster there, and the caster's meshes (instances from `first` on).
    struct Silhouette {
        size_t spot;
        glm::ivec2 tile;
        glm::mat4 lightViewProjection;
        glm::vec3 centre;
        float radius;
        size_t first;
        std::vector<const GpuMesh*> meshes;
    };

    // What is in view, with the detail it needs and its material.
    std::vector<Item> collectItems(const RenderScene& scene, const View& view, MeshLibrary& meshes,
                                   MaterialLibrary& materials);
    void collectTerrains(const RenderScene& scene, const View& view, std::vector<Item>& items);
    void batchItems(std::vector<Item>& items, std::vector<Batch>& opaque, std::vector<Batch>& translucent);
    void setWorldUniforms(const GlProgram& program, const RenderScene& scene, const glm::mat4& viewProjection,
                          const glm::vec3& eye) const;
    void setSurfaceUniforms(const GlProgram& program, const Batch& batch, double time) const;
    void drawBatches(const std::vector<Batch>& batches, const RenderScene& scene, const glm::mat4& viewProjection,
                     const glm::vec3& eye) const;
    void drawSky(const RenderScene& scene, const glm::mat4& viewProjection, const glm::vec3& eye);
    // Chooses the shaped shadows nearest the eye (at most one per tile) and appends their casters' instances.
    std::vector<Silhouette> collectSilhouettes(const RenderScene& scene, const glm::vec3& eye, MeshLibrary& meshes);
    // Draws them into the silhouettes' texture, then binds `target` again.
    void drawSilhouettes(const std::vector<Silhouette>& silhouettes, GLuint target);
    void addShapedShadows(const RenderScene& scene, const glm::vec3& eye, const std::vector<Silhouette>& silhouettes,
                          std::vector<SpotVertex>& vertices) const;
    void addShadows(const RenderScene& scene, const glm::vec3& eye, const std::vector<Silhouette>& silhouettes,
                    std::vector<SpotVertex>& vertices) const;
    void addParticles(const RenderScene& scene, std::vector<SpotVertex>& vertices) const;
    void drawSpots(const GlProgram& program, const std::vector<SpotVertex>& vertices, const glm::mat4& viewProjection);
    void drawWorld(const RenderScene& scene, MeshLibrary& meshes, MaterialLibrary& materials, glm::ivec2 viewport);
    // Binds the off-screen picture (made or resized for the viewport); false, with target bound, when there is none
    // to use.
    bool bindPicture(glm::ivec2 viewport, GLuint target);
    void drawFilteredPicture(glm::ivec2 viewport, GLuint target) const;
    void freePicture();
    void makeSkyDome();

    std::array<GlProgram, static_cast<size_t>(Look::Count)> world_;
    GlProgram sky_;
    GlProgram particles_;
    GlProgram shadows_;
    GlProgram shapedShadows_;
    GlProgram silhouette_;
    GLuint silhouetteFramebuffer_ = 0; // made on first use
    GLuint silhouetteTexture_ = 0;
    MeshCache meshes_;
    TextureCache textures_;
    std::vector<MeshInstance> instances_;
    GLuint spotArray_ = 0;
    GLuint spotBuffer_ = 0;
    GLuint skyArray_ = 0;
    GLuint skyVertices_ = 0;
    GLuint skyIndices_ = 0;
    GLsizei skyIndexCount_ = 0;
    GlProgram edgeFilter_;
    GLuint filterArray_ = 0; // no attributes: the filter makes its corners from the vertex index
    RenderOptions options_;  // of the frame being drawn
    glm::ivec2 pictureSize_{0};
    GLuint picture_ = 0; // framebuffer with a colour texture and depth, or 0
    GLuint pictureColor_ = 0;
    GLuint pictureDepth_ = 0;
    bool pictureFailed_ = false; // reported once; the world is then drawn straight into the window
    GLuint kept_ = 0;            // framebuffer with the kept picture's colour, or 0
    GLuint keptColor_ = 0;
    glm::ivec2 keptSize_{0};
};

} // namespace mallard
