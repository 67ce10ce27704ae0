#pragma once

#include "platform/physics/Shapes.h"

#include <vector>

namespace mallard {

// Static ground made of triangles (a heightfield or a mesh), in world space. Queries ask for the triangles
// near a region instead of testing all of them.
class GroundShape {
public:
    virtual ~GroundShape() = default;
    virtual Aabb bounds() const = 0;
    // Appends every triangle whose bounds may overlap the region (a few more are harmless).
    virtual void collect(const Aabb& region, std::vector<Triangle>& out) const = 0;
};

} // namespace mallard
