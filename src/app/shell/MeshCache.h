#pragma once

#include "app/shell/Gl.h"
#include "platform/render/MeshData.h"

#include <glm/mat3x3.hpp>
#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>
#include <map>
#include <memory>
#include <vector>

namespace mallard {

// Per-instance data of the world shader (locations 3-10).
struct MeshInstance {
    glm::mat4 model{1.0f};
    glm::mat3 normalMatrix{1.0f};
    glm::vec4 color{1.0f};
};

// A mesh uploaded to GL: its vertex array reads vertices from its own buffer and instances from the shared
// instance buffer, at an offset chosen per draw.
struct GpuMesh {
    GLuint vertexArray = 0;
    GLuint vertexBuffer = 0;
    GLuint indexBuffer = 0;
    GLsizei indexCount = 0;
    float radius = 0.0f;                        // of the smallest origin-centred sphere holding every vertex
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f}; // of its vertices, in its own space
};

// GL copies of mesh data, made on first use. Library meshes (by plain reference) must outlive the cache
// (MeshLibrary keeps them); meshes made by components (terrain) are shared, and their copies freed once unused.
class MeshCache {
public:
    MeshCache();
    ~MeshCache();
    MeshCache(const MeshCache&) = delete;
    MeshCache& operator=(const MeshCache&) = delete;

    const GpuMesh& get(const MeshData& mesh);
    // The copy of a shared mesh; the cache holds a share of it, so its address is not reused while it is cached.
    const GpuMesh& get(const std::shared_ptr<const MeshData>& mesh);
    // Frees the copies of shared meshes that nothing but the cache holds any more.
    void releaseUnshared();

    // Replaces the instance buffer's contents for this frame.
    void uploadInstances(const std::vector<MeshInstance>& instances);
    // Binds the mesh with its instance attributes starting at instance `first` of the uploaded ones.
    void bind(const GpuMesh& mesh, size_t first) const;

private:
    static GpuMesh upload(const MeshData& data);
    static void free(GpuMesh& mesh);

    GLuint instanceBuffer_ = 0;
    size_t instanceCapacity_ = 0;
    std::map<const MeshData*, GpuMesh> meshes_;
    std::map<const MeshData*, std::pair<std::shared_ptr<const MeshData>, GpuMesh>> shared_;
};

} // namespace mallard
