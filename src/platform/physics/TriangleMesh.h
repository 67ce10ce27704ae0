#pragma once

#include "platform/physics/GroundShape.h"

#include <cstdint>
#include <vector>

namespace mallard {

// Static triangles in world space, bucketed in a grid over x and z so a query sees only the nearby ones.
class TriangleMesh : public GroundShape {
public:
    // cellSize: the bucket size in x and z.
    TriangleMesh(std::vector<Triangle> triangles, float cellSize);

    Aabb bounds() const override { return bounds_; }
    void collect(const Aabb& region, std::vector<Triangle>& out) const override;
    size_t size() const { return triangles_.size(); }

private:
    void cellsOf(const Aabb& box, int32_t& i0, int32_t& i1, int32_t& j0, int32_t& j1) const;

    std::vector<Triangle> triangles_;
    Aabb bounds_;
    float cellSize_;
    int32_t cellsX_ = 1, cellsZ_ = 1;
    std::vector<uint32_t> cellStart_; // per cell, into cellTriangles_; one extra at the end
    std::vector<uint32_t> cellTriangles_;
    mutable std::vector<uint32_t> seen_; // per triangle: the query that last collected it
    mutable uint32_t query_ = 0;
};

} // namespace mallard
