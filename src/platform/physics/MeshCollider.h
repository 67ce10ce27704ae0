#pragma once

#include "platform/physics/PhysicsBody.h"
#include "platform/physics/TriangleMesh.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace mallard {

// Static ground from triangles: vertices in the object's local space and three vertex indices per triangle.
// Always solid, seen from both sides; read once when it joins the world.
class MeshCollider : public PhysicsBody {
    MALLARD_COMPONENT(MeshCollider)
public:
    std::vector<glm::vec3> vertices;
    std::vector<int32_t> triangles;

    BodyShape worldShape() const override { return shape_.get(); }
    BodyFlags flags() const override { return {.isTrigger = false, .isStatic = true, .isController = false}; }

protected:
    bool prepare() override;

private:
    std::unique_ptr<TriangleMesh> shape_;
};

} // namespace mallard
