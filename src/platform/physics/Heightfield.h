#pragma once

#include "platform/physics/GroundShape.h"

#include <cstdint>
#include <vector>

namespace mallard {

// A regular grid of heights: sample (i, j) stands at origin + (i * cellSize.x, heights[j * samplesX + i],
// j * cellSize.y). Each cell is split into two triangles along its (i, j)-(i+1, j+1) diagonal.
class Heightfield : public GroundShape {
public:
    struct Desc {
        glm::vec3 origin{0.0f};
        int32_t samplesX = 2;
        int32_t samplesZ = 2;
        float cellSizeX = 1.0f;
        float cellSizeZ = 1.0f;
        std::vector<float> heights; // samplesX * samplesZ, row by row along x
    };

    explicit Heightfield(Desc desc);

    Aabb bounds() const override { return bounds_; }
    void collect(const Aabb& region, std::vector<Triangle>& out) const override;
    // The two triangles of cell (i, j).
    void cellTriangles(int32_t i, int32_t j, Triangle& first, Triangle& second) const;

private:
    glm::vec3 sample(int32_t i, int32_t j) const;

    Desc desc_;
    Aabb bounds_;
};

} // namespace mallard
