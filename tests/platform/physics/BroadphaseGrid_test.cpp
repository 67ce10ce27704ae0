#include "platform/physics/private/BroadphaseGrid.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <numeric>
#include <random>
#include <set>

using namespace mallard;

namespace {

std::set<uint32_t> found(const BroadphaseGrid& grid, const Aabb& region) {
    std::set<uint32_t> out;
    grid.query(region, [&](uint32_t entry) { EXPECT_TRUE(out.insert(entry).second) << "visited twice: " << entry; });
    return out;
}

// Every entry sharing one bucket: with a scan of the bucket per removal this would take hours, not a moment.
TEST(BroadphaseGrid, AMillionEntriesAtOnePointAreRemovedEachAtTheCostOfItsOwnCells) {
    constexpr uint32_t kEntries = 1'000'000;
    BroadphaseGrid grid(4.0f);
    const Aabb point{{1, 0, 1}, {1.5f, 1, 1.5f}};
    for (uint32_t e = 0; e < kEntries; ++e)
        grid.insert(e, point);
    for (uint32_t e = 0; e < kEntries; ++e)
        grid.remove(e);
    EXPECT_TRUE(grid.empty());
    EXPECT_TRUE(found(grid, point).empty());
}

// Boxes over a few cells, several per bucket and some on the short list of large ones; after removals and
// moves in a shuffled order, a query finds exactly the entries whose cells meet it.
TEST(BroadphaseGrid, AfterRemovalsAndMovesQueriesFindExactlyTheEntriesLeft) {
    BroadphaseGrid grid(1.0f);
    std::mt19937 random(7);
    std::uniform_real_distribution<float> at(-20.0f, 20.0f), size(0.1f, 3.0f);
    auto randomBox = [&] {
        const glm::vec3 min(at(random), 0.0f, at(random));
        return Aabb{min, min + glm::vec3(size(random), 1.0f, size(random))};
    };
    std::vector<Aabb> bounds;
    for (uint32_t e = 0; e < 600; ++e) {
        bounds.push_back(e % 50 == 0 ? Aabb{{-30, 0, -30}, {30, 1, 30}} : randomBox());
        grid.insert(e, bounds.back());
    }
    std::vector<uint32_t> order(bounds.size());
    std::iota(order.begin(), order.end(), 0u);
    std::shuffle(order.begin(), order.end(), random);
    std::set<uint32_t> alive(order.begin(), order.end());
    for (size_t i = 0; i < order.size(); ++i) {
        const uint32_t e = order[i];
        if (i % 3 == 0) {
            grid.remove(e);
            alive.erase(e);
        } else if (i % 3 == 1) {
            bounds[e] = randomBox();
            grid.update(e, bounds[e]);
        }
    }
    auto cellsMeet = [&](const Aabb& a, const Aabb& b) {
        return grid.cellOf(a.min.x) <= grid.cellOf(b.max.x) && grid.cellOf(b.min.x) <= grid.cellOf(a.max.x) &&
               grid.cellOf(a.min.z) <= grid.cellOf(b.max.z) && grid.cellOf(b.min.z) <= grid.cellOf(a.max.z);
    };
    for (int q = 0; q < 200; ++q) {
        const Aabb region = randomBox();
        std::set<uint32_t> expected;
        for (uint32_t e : alive)
            if (cellsMeet(bounds[e], region)) expected.insert(e);
        const std::set<uint32_t> got = found(grid, region);
        // Hashed buckets may add entries of far cells, never lose one.
        EXPECT_TRUE(std::includes(got.begin(), got.end(), expected.begin(), expected.end())) << "query " << q;
        for (uint32_t e : got)
            EXPECT_TRUE(alive.count(e)) << "removed entry " << e << " found by query " << q;
    }
}

} // namespace
