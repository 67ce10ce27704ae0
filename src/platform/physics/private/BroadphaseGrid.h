#pragma once

#include "platform/physics/Shapes.h"

#include <cstdint>
#include <vector>

namespace mallard {

// A uniform grid over x and z, hashed into a fixed table of buckets, so finding what is near costs what is
// near and not what is in the world. Entries that span very many cells (floors, terrain) sit in a short list
// of their own that every query sees.
class BroadphaseGrid {
public:
    explicit BroadphaseGrid(float cellSize);

    // Entries are the caller's indices; bounds are kept by the caller and passed on each change.
    void insert(uint32_t entry, const Aabb& bounds);
    void update(uint32_t entry, const Aabb& bounds);
    void remove(uint32_t entry);

    // Every entry whose cells meet the region's cells, each once (the caller tests the exact bounds).
    template <class Visit> void query(const Aabb& region, Visit visit) const;

    // The parts of a query, for walks of cells in an order of the caller's (a ray's): begin a query, then
    // visit the short list and the cells; each entry is visited once per query.
    void beginQuery() const;
    template <class Visit> void visitLarge(Visit visit) const {
        for (uint32_t entry : large_)
            visit(entry);
    }
    template <class Visit> void visitCell(int32_t x, int32_t z, Visit visit) const {
        const size_t bucket = bucketOf(x, z);
        if (!(occupied_[bucket >> 6] >> (bucket & 63) & 1u)) return; // most cells are empty: skip the miss
        for (const Link& link : buckets_[bucket])
            if (markSeen(link.entry)) visit(link.entry);
    }
    int32_t cellOf(float coordinate) const;

    float cellSize() const { return cellSize_; }
    bool empty() const { return entries_ == 0; }

private:
    struct CellRange {
        int32_t x0 = 0, z0 = 0, x1 = -1, z1 = -1;
        bool operator==(const CellRange&) const = default;
    };
    // One cell of an entry in a bucket: the entry, and which of its cells this is (its place in Slot::links).
    struct Link {
        uint32_t entry;
        uint32_t cell;
    };
    // Every entry knows where it sits, so removing it costs its own cells and not the size of its buckets: a
    // million boxes at one point share one bucket.
    struct Slot {
        CellRange cells;
        bool present = false;
        bool large = false;
        uint32_t largeIndex = 0;     // its place in large_
        std::vector<uint32_t> links; // per cell, in link order: its place in that cell's bucket
    };

    CellRange rangeOf(const Aabb& bounds) const;
    static bool isLarge(const CellRange& r);
    size_t bucketOf(int32_t x, int32_t z) const;
    void link(uint32_t entry, const CellRange& cells);
    void unlink(Slot& slot);
    bool markSeen(uint32_t entry) const;

    float cellSize_;
    float inverseCell_;
    std::vector<std::vector<Link>> buckets_;
    std::vector<uint64_t> occupied_; // a bit per bucket: whether it holds anything
    std::vector<uint32_t> large_;
    std::vector<Slot> slots_;
    size_t entries_ = 0;
    mutable std::vector<uint32_t> seen_;
    mutable uint32_t query_ = 0;
};

template <class Visit> void BroadphaseGrid::query(const Aabb& region, Visit visit) const {
    beginQuery();
    visitLarge(visit);
    const CellRange r = rangeOf(region);
    if (isLarge(r)) { // a huge query: walking every slot is cheaper than every cell
        for (uint32_t entry = 0; entry < slots_.size(); ++entry)
            if (slots_[entry].present && !slots_[entry].large) visit(entry);
        return;
    }
    for (int32_t z = r.z0; z <= r.z1; ++z)
        for (int32_t x = r.x0; x <= r.x1; ++x)
            visitCell(x, z, visit);
}

} // namespace mallard
