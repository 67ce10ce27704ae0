#include "platform/physics/private/BroadphaseGrid.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace mallard {

namespace {
// Small enough to stay in cache; cells of a play area of a few hundred metres rarely share a bucket.
constexpr size_t kBuckets = size_t{1} << 12;
constexpr int64_t kLargeCells = 256; // more cells than this: the entry goes to the short list
// Room given at first use, so that bodies walking from cell to cell rarely make a bucket or an entry's list of
// links grow (a steady physics step should not allocate).
constexpr size_t kBucketRoom = 8;
constexpr size_t kLinkRoom = 4;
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
    Slot& slot = slots_[entry];
    slot.links.reserve(std::max(kLinkRoom, static_cast<size_t>((r.x1 - r.x0 + 1) * (r.z1 - r.z0 + 1))));
    for (int32_t z = r.z0; z <= r.z1; ++z)
        for (int32_t x = r.x0; x <= r.x1; ++x) {
            const size_t index = bucketOf(x, z);
            auto& bucket = buckets_[index];
            if (bucket.capacity() == 0) bucket.reserve(kBucketRoom);
            slot.links.push_back(static_cast<uint32_t>(bucket.size()));
            bucket.push_back({entry, static_cast<uint32_t>(slot.links.size() - 1)});
            occupied_[index >> 6] |= uint64_t{1} << (index & 63);
        }
}

void BroadphaseGrid::unlink(Slot& slot) {
    // Cells in link order; two cells of one entry may share a bucket, and each has its own link there.
    const CellRange& r = slot.cells;
    uint32_t cell = 0;
    for (int32_t z = r.z0; z <= r.z1; ++z)
        for (int32_t x = r.x0; x <= r.x1; ++x, ++cell) {
            const size_t index = bucketOf(x, z);
            auto& bucket = buckets_[index];
            const uint32_t at = slot.links[cell];
            const Link moved = bucket.back();
            bucket[at] = moved;
            slots_[moved.entry].links[moved.cell] = at;
            bucket.pop_back();
            if (bucket.empty()) occupied_[index >> 6] &= ~(uint64_t{1} << (index & 63));
        }
    slot.links.clear(); // keeps its capacity for the next insert of a moving entry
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
    if (slot.large) {
        slot.largeIndex = static_cast<uint32_t>(large_.size());
        large_.push_back(entry);
    } else {
        link(entry, slot.cells);
    }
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
    if (slot.large) {
        const uint32_t moved = large_.back();
        large_[slot.largeIndex] = moved;
        slots_[moved].largeIndex = slot.largeIndex;
        large_.pop_back();
    } else {
        unlink(slot);
    }
    slot.present = slot.large = false;
    --entries_;
}

} // namespace mallard
