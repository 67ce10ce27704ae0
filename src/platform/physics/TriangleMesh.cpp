/*
 * Sorts loose triangles into square x-z cells so that a query looks only at those near it. The
 * constructor fixes bounds and cell size, lists each triangle in every cell its bounds touch, then
 * packs the lists into cellTriangles_, with cellStart_ marking where each begins. collect walks
 * the cells under a region and uses seen_ to return a triangle only once. It writes those marks
 * although it is const, so calls on one mesh must not overlap.
 */
#include "platform/physics/TriangleMesh.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <glm/common.hpp>

namespace mallard {

namespace {
constexpr int32_t kMaxCellsPerSide = 1024;
}

// seen_ is sized from the member, as the parameter has been moved from, so triangles_ must be
// initialised first.
TriangleMesh::TriangleMesh(std::vector<Triangle> triangles, float cellSize)
    : triangles_(std::move(triangles)), cellSize_(cellSize), seen_(triangles_.size(), 0) {
    assert(!triangles_.empty() && cellSize > 0.0f);
    bounds_ = boundsOf(triangles_.front());
    for (const Triangle& t : triangles_) {
        const Aabb b = boundsOf(t);
        bounds_ = {glm::min(bounds_.min, b.min), glm::max(bounds_.max, b.max)};
    }
    // A mesh far larger than the cells gets larger cells rather than a huge table.
    const float extent = std::max(bounds_.max.x - bounds_.min.x, bounds_.max.z - bounds_.min.z);
    // A mesh 4096 wide with cells of 2 gets cells of 4.
    cellSize_ = std::max(cellSize_, extent / static_cast<float>(kMaxCellsPerSide));
    // The extra cell takes in the far edge and gives a wall with no extent on one side its single
    // row.
    cellsX_ = static_cast<int32_t>((bounds_.max.x - bounds_.min.x) / cellSize_) + 1;
    cellsZ_ = static_cast<int32_t>((bounds_.max.z - bounds_.min.z) / cellSize_) + 1;
    std::vector<std::vector<uint32_t>> cells(static_cast<size_t>(cellsX_) * static_cast<size_t>(cellsZ_));
    for (uint32_t t = 0; t < triangles_.size(); ++t) {
        int32_t i0, i1, j0, j1;
        cellsOf(boundsOf(triangles_[t]), i0, i1, j0, j1);
        for (int32_t j = j0; j <= j1; ++j)
            for (int32_t i = i0; i <= i1; ++i)
                cells[static_cast<size_t>(j * cellsX_ + i)].push_back(t);
    }
    cellStart_.reserve(cells.size() + 1);
    for (const auto& cell : cells) {
        // Cell lists {0, 1}, {} and {1} become cellTriangles_ 0, 1, 1 and cellStart_ 0, 2, 2, 3.
        cellStart_.push_back(static_cast<uint32_t>(cellTriangles_.size()));
        cellTriangles_.insert(cellTriangles_.end(), cell.begin(), cell.end());
    }
    // The closing entry lets the last cell find its end at cellStart_[cell + 1].
    cellStart_.push_back(static_cast<uint32_t>(cellTriangles_.size()));
}

void TriangleMesh::cellsOf(const Aabb& box, int32_t& i0, int32_t& i1, int32_t& j0, int32_t& j1) const {
    const auto cell = [this](float v, float origin, int32_t cells) {
        return cellIndex((v - origin) / cellSize_, cells);
    };
    i0 = cell(box.min.x, bounds_.min.x, cellsX_);
    i1 = cell(box.max.x, bounds_.min.x, cellsX_);
    j0 = cell(box.min.z, bounds_.min.z, cellsZ_);
    j1 = cell(box.max.z, bounds_.min.z, cellsZ_);
}

void TriangleMesh::collect(const Aabb& region, std::vector<Triangle>& out) const {
    if (!region.overlaps(bounds_)) return;
    if (++query_ == 0) { // the counter wrapped: forget every mark
        // Old marks could equal the reused numbers and hide triangles; 0 stays reserved for never
        // seen.
        std::fill(seen_.begin(), seen_.end(), 0);
        query_ = 1;
    }
    int32_t i0, i1, j0, j1;
    cellsOf(region, i0, i1, j0, j1);
    for (int32_t j = j0; j <= j1; ++j)
        for (int32_t i = i0; i <= i1; ++i) {
            const size_t cell = static_cast<size_t>(j * cellsX_ + i);
            for (uint32_t k = cellStart_[cell]; k < cellStart_[cell + 1]; ++k) {
                const uint32_t t = cellTriangles_[k];
                if (seen_[t] == query_) continue;
                seen_[t] = query_;
                if (boundsOf(triangles_[t]).overlaps(region)) out.push_back(triangles_[t]);
            }
        }
}

} // namespace mallard
