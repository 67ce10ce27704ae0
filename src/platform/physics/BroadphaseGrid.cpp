#include "platform/physics/BroadphaseGrid.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace mallard {

namespace {
// Small enough to stay in cache; cells of a play area of a few hundred metres rarely share a bucket.
constexpr size_t kBuckets = size_t{1} << 12;
constexpr int64_t kLargeCells = 256; // more cells than this: the entry goes to the short list
} // namespace

BroadphaseGrid::BroadphaseGrid(float cellSize)
    : cellSize_(cellSize), inverseCell_(1.0f / cellSize), buckets_(kBuckets), occupied_(kBuckets / 64, 0) {
    assert(cellSize > 0.0f);
}

int32_t BroadphaseGrid::cellOf(float v) const {
    // Clamped so that far-away or broken coordinates cannot overflow the cell index (NaN goes to the low end).
    float f = v * inverseCell_;
    if (!(f >= -1.0e6f))
        f = -1.0e6f;
    else if (f > 1.0e6f)
        f = 1.0e6f;
    // Rounds down without a library call: every query converts several coordinates.
    const int32_t truncated = static_cast<int32_t>(f);
    return truncated - (f < static_cast<float>(truncated) ? 1 : 0);
}

BroadphaseGrid::CellRange BroadphaseGrid::rangeOf(const Aabb& b) const {
    return {cellOf(b.min.x), cellOf(b.min.z), cellOf(b.max.x), cellOf(b.max.z)};
}

void BroadphaseGrid::beginQuery() const {
    if (++query_ == 0) { // the counter wrapped: forget every mark
        std::fill(seen_.begin(), seen_.end(), 0);
        query_ = 1;
    }
}

bool BroadphaseGrid::isLarge(const CellRange& r) {
    return int64_t{r.x1 - r.x0 + 1} * int64_t{r.z1 - r.z0 + 1} > kLargeCells;
}

size_t BroadphaseGrid::bucketOf(int32_t x, int32_t z) const {
    const uint32_t h = static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(z) * 19349663u;
    return (h ^ (h >> 15)) & (kBuckets - 1);
}

bool BroadphaseGrid::markSeen(uint32_t entry) const {
    if (seen_[entry] == query_) return false;
    seen_[entry] = query_;
    return true;
}

void BroadphaseGrid::link(uint32_t entry, const CellRange& r) {
    for (int32_t z = r.z0; z <= r.z1; ++z)
        for (int32_t x = r.x0; x <= r.x1; ++x) {
            const size_t bucket = bucketOf(x, z);
            buckets_[bucket].push_back(entry);
            occupied_[bucket >> 6] |= uint64_t{1} << (bucket & 63);
        }
}

void BroadphaseGrid::unlink(uint32_t entry, const CellRange& r) {
    for (int32_t z = r.z0; z <= r.z1; ++z)
        for (int32_t x = r.x0; x <= r.x1; ++x) {
            const size_t index = bucketOf(x, z);
            auto& bucket = buckets_[index];
            // One copy per cell: two cells of one entry may share a bucket.
            const auto it = std::find(bucket.begin(), bucket.end(), entry);
            assert(it != bucket.end());
            *it = bucket.back();
            bucket.pop_back();
            if (bucket.empty()) occupied_[index >> 6] &= ~(uint64_t{1} << (index & 63));
        }
}

void BroadphaseGrid::insert(uint32_t entry, const Aabb& bounds) {
    if (entry >= slots_.size()) {
        slots_.resize(entry + 1);
        seen_.resize(entry + 1, 0);
    }
    Slot& slot = slots_[entry];
    assert(!slot.present);
    slot.present = true;
    ++entries_;
    slot.cells = rangeOf(bounds);
    slot.large = isLarge(slot.cells);
    if (slot.large)
        large_.push_back(entry);
    else
        link(entry, slot.cells);
}

void BroadphaseGrid::update(uint32_t entry, const Aabb& bounds) {
    Slot& slot = slots_.at(entry);
    assert(slot.present);
    const CellRange cells = rangeOf(bounds);
    if (cells == slot.cells) return; // the common case: moved within its cells
    remove(entry);
    insert(entry, bounds);
}

void BroadphaseGrid::remove(uint32_t entry) {
    Slot& slot = slots_.at(entry);
    assert(slot.present);
    if (slot.large)
        std::erase(large_, entry);
    else
        unlink(entry, slot.cells);
    slot = {};
    --entries_;
}

} // namespace mallard
