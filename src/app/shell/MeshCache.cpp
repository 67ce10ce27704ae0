#include "app/shell/MeshCache.h"

#include <glm/common.hpp>

#include <algorithm>
#include <cstddef>
#include <glm/geometric.hpp>

namespace mallard {

namespace {

const void* offset(size_t bytes) {
    return reinterpret_cast<const void*>(bytes);
}

// The attribute reads from whatever buffer is bound to GL_ARRAY_BUFFER at this call, so the mesh's
// vertex buffer must be bound first.
void vertexAttribute(GLuint location, GLint size, size_t byteOffset) {
    glEnableVertexAttribArray(location);
    glVertexAttribPointer(location, size, GL_FLOAT, GL_FALSE, sizeof(Vertex), offset(byteOffset));
}

} // namespace

MeshCache::MeshCache() {
    glGenBuffers(1, &instanceBuffer_);
}

MeshCache::~MeshCache() {
    for (auto& [data, mesh] : meshes_)
        free(mesh);
    for (auto& [data, entry] : shared_)
        free(entry.second);
    glDeleteBuffers(1, &instanceBuffer_);
}

void MeshCache::free(GpuMesh& mesh) {
    glDeleteVertexArrays(1, &mesh.vertexArray);
    glDeleteBuffers(1, &mesh.vertexBuffer);
    glDeleteBuffers(1, &mesh.indexBuffer);
}

const GpuMesh& MeshCache::get(const MeshData& data) {
    // The address alone is the key, so changing the vertices of a mesh that is already cached does
    // not reach GL.
    if (auto it = meshes_.find(&data); it != meshes_.end()) return it->second;
    return meshes_.emplace(&data, upload(data)).first->second;
}

const GpuMesh& MeshCache::get(const std::shared_ptr<const MeshData>& data) {
    if (auto it = shared_.find(data.get()); it != shared_.end()) return it->second.second;
    return shared_.emplace(data.get(), std::pair(data, upload(*data))).first->second.second;
}

// References that get returned for the freed meshes end here; the others stay valid, since
// std::map does not move its entries.
void MeshCache::releaseUnshared() {
    for (auto it = shared_.begin(); it != shared_.end();) {
        // The cache's own share counts as 1, so a higher count means someone else still holds the
        // mesh.
        if (it->second.first.use_count() > 1) {
            ++it;
            continue;
        }
        // GpuMesh has no destructor that frees GL objects, so this must come before the entry is
        // erased.
        free(it->second.second);
        it = shared_.erase(it);
    }
}

GpuMesh MeshCache::upload(const MeshData& data) {
    GpuMesh mesh;
    glGenVertexArrays(1, &mesh.vertexArray);
    glBindVertexArray(mesh.vertexArray);
    glGenBuffers(1, &mesh.vertexBuffer);
    glBindBuffer(GL_ARRAY_BUFFER, mesh.vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.vertices.size() * sizeof(Vertex)), data.vertices.data(),
                 GL_STATIC_DRAW);
    vertexAttribute(0, 3, offsetof(Vertex, position));
    vertexAttribute(1, 3, offsetof(Vertex, normal));
    vertexAttribute(2, 2, offsetof(Vertex, uv));
    glGenBuffers(1, &mesh.indexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, mesh.indexBuffer); // recorded in the vertex array
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(data.indices.size() * sizeof(uint32_t)),
                 data.indices.data(), GL_STATIC_DRAW);
    mesh.indexCount = static_cast<GLsizei>(data.indices.size());
    if (!data.vertices.empty()) mesh.boundsMin = mesh.boundsMax = data.vertices.front().position;
    for (const Vertex& v : data.vertices) {
        mesh.radius = std::max(mesh.radius, glm::length(v.position));
        mesh.boundsMin = glm::min(mesh.boundsMin, v.position);
        mesh.boundsMax = glm::max(mesh.boundsMax, v.position);
    }
    for (GLuint location = 3; location <= 10; ++location) {
        glEnableVertexAttribArray(location);
        glVertexAttribDivisor(location, 1);
    }
    glBindVertexArray(0);
    return mesh;
}

void MeshCache::uploadInstances(const std::vector<MeshInstance>& instances) {
    // Nothing to send, and the browser's GL would pass the size of 0 on to WebGL2, which reads it as "the whole
    // heap from here" and refuses the call with an error.
    if (instances.empty()) return;
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const size_t bytes = instances.size() * sizeof(MeshInstance);
    // Growing to twice the need saves reallocations: 100 instances in a new cache reserve room for
    // 200, and later frames of up to 200 reuse that storage.
    if (instances.size() > instanceCapacity_) {
        instanceCapacity_ = instances.size() * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(instanceCapacity_ * sizeof(MeshInstance)), nullptr,
                     GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), instances.data());
}

void MeshCache::bind(const GpuMesh& mesh, size_t first) const {
    glBindVertexArray(mesh.vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    // The first instance is chosen by shifting the attribute pointers: with first = 5 they start 5
    // * sizeof(MeshInstance) bytes into the buffer.
    const size_t base = first * sizeof(MeshInstance);
    const GLsizei stride = sizeof(MeshInstance);
    // One attribute holds at most four floats, so the model matrix takes locations 3-6 and the
    // normal matrix 7-9, a column each.
    for (GLuint column = 0; column < 4; ++column)
        glVertexAttribPointer(3 + column, 4, GL_FLOAT, GL_FALSE, stride,
                              offset(base + offsetof(MeshInstance, model) + column * sizeof(glm::vec4)));
    for (GLuint column = 0; column < 3; ++column)
        glVertexAttribPointer(7 + column, 3, GL_FLOAT, GL_FALSE, stride,
                              offset(base + offsetof(MeshInstance, normalMatrix) + column * sizeof(glm::vec3)));
    glVertexAttribPointer(10, 4, GL_FLOAT, GL_FALSE, stride, offset(base + offsetof(MeshInstance, color)));
}

} // namespace mallard
