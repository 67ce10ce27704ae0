/*
 * Answers ground queries on a regular height grid without a search: a region's x and z edges
 * divide straight into cell indices, and each cell's triangles are built from the stored heights
 * when asked for. The constructor works out the bounds once, and collect uses them to turn away
 * regions that miss the ground.
 */
#include "platform/physics/Heightfield.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace mallard {

Heightfield::Heightfield(Desc desc) : desc_(std::move(desc)) {
    assert(desc_.samplesX >= 2 && desc_.samplesZ >= 2 && desc_.cellSizeX > 0.0f && desc_.cellSizeZ > 0.0f);
    assert(desc_.heights.size() == static_cast<size_t>(desc_.samplesX) * static_cast<size_t>(desc_.samplesZ));
    // n samples span n - 1 cells, so 5 samples 2 apart reach 8 from the origin; origin.y is added
    // to the heights.
    const auto [lo, hi] = std::minmax_element(desc_.heights.begin(), desc_.heights.end());
    bounds_.min = desc_.origin + glm::vec3(0.0f, *lo, 0.0f);
    bounds_.max = desc_.origin + glm::vec3(static_cast<float>(desc_.samplesX - 1) * desc_.cellSizeX, *hi,
                                           static_cast<float>(desc_.samplesZ - 1) * desc_.cellSizeZ);
}

glm::vec3 Heightfield::sample(int32_t i, int32_t j) const {
    const float h =
        desc_.heights[static_cast<size_t>(j) * static_cast<size_t>(desc_.samplesX) + static_cast<size_t>(i)];
    return desc_.origin +
           glm::vec3(static_cast<float>(i) * desc_.cellSizeX, h, static_cast<float>(j) * desc_.cellSizeZ);
}

void Heightfield::cellTriangles(int32_t i, int32_t j, Triangle& first, Triangle& second) const {
    // i and j must stay below samplesX - 1 and samplesZ - 1, since the far corners read i + 1 and
    // j + 1.
    const glm::vec3 p00 = sample(i, j), p10 = sample(i + 1, j), p01 = sample(i, j + 1), p11 = sample(i + 1, j + 1);
    // Wound so that both normals point up.
    first = {p00, p01, p11};
    second = {p00, p11, p10};
}

void Heightfield::collect(const Aabb& region, std::vector<Triangle>& out) const {
    if (!region.overlaps(bounds_)) return;
    const auto cellRange = [](float lo, float hi, float origin, float size, int32_t cells, int32_t& first,
                              int32_t& last) {
        // Clamping lets a region overhang the grid: with origin 0, size 2 and 4 cells, -1 to 5
        // gives cells 0 to 2.
        first = cellIndex((lo - origin) / size, cells);
        last = cellIndex((hi - origin) / size, cells);
    };
    int32_t i0, i1, j0, j1;
    cellRange(region.min.x, region.max.x, desc_.origin.x, desc_.cellSizeX, desc_.samplesX - 1, i0, i1);
    cellRange(region.min.z, region.max.z, desc_.origin.z, desc_.cellSizeZ, desc_.samplesZ - 1, j0, j1);
    for (int32_t j = j0; j <= j1; ++j)
        for (int32_t i = i0; i <= i1; ++i) {
            Triangle a, b;
            cellTriangles(i, j, a, b);
            // b.c is the one corner that a lacks, so these four heights cover the whole cell.
            const float lo = std::min({a.a.y, a.b.y, a.c.y, b.c.y}), hi = std::max({a.a.y, a.b.y, a.c.y, b.c.y});
            if (hi < region.min.y || lo > region.max.y) continue;
            out.push_back(a);
            out.push_back(b);
        }
}

} // namespace mallard
