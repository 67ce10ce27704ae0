/*
 * Turns indexed local vertices into a world-space TriangleMesh when the body is enabled. prepare
 * checks and transforms every corner first and replaces shape_ only on success; worldShape then
 * hands out a pointer to what shape_ owns. The corners are baked in, so later moves of the object
 * show only after the collider is enabled again.
 */
#include "platform/physics/MeshCollider.h"

#include "platform/core/Log.h"

namespace mallard {

MALLARD_DEFINE_COMPONENT(MeshCollider, {.fields = {field<&MeshCollider::vertices>("vertices"),
                                                   field<&MeshCollider::triangles>("triangles")}});

namespace {
constexpr float kBucketSize = 2.0f; // metres: a few ground triangles per bucket
}

bool MeshCollider::prepare() {
    const auto fail = [this](const std::string& why) {
        Log::error(describe() + ": " + why + "; it takes no part in collisions");
        return false;
    };
    if (triangles.empty() || triangles.size() % 3 != 0)
        return fail("triangles must hold three vertex indices per triangle (it has " +
                    std::to_string(triangles.size()) + ")");
    std::vector<Triangle> world;
    world.reserve(triangles.size() / 3);
    for (size_t i = 0; i < triangles.size(); i += 3) {
        glm::vec3 corner[3];
        for (size_t k = 0; k < 3; ++k) {
            const int32_t v = triangles[i + k];
            if (v < 0 || static_cast<size_t>(v) >= vertices.size())
                return fail("triangles[" + std::to_string(i + k) + "] = " + std::to_string(v) +
                            " is not a vertex index (there are " + std::to_string(vertices.size()) + ")");
            corner[k] = transform().transformPoint(vertices[static_cast<size_t>(v)]);
            // Finite vertices can still overflow under the transform, so the world point is
            // tested; a NaN would spoil the mesh's bounds and cell indices.
            if (!isFinite(corner[k])) return fail("vertex " + std::to_string(v) + " is not a finite point");
        }
        world.push_back({corner[0], corner[1], corner[2]});
    }
    shape_ = std::make_unique<TriangleMesh>(std::move(world), kBucketSize);
    return true;
}

} // namespace mallard
