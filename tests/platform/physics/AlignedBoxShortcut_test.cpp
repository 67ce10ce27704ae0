// Boxes that are not turned take a shortcut past the rotation into their frame. Its answers must be the general
// tests' answers exactly: the same queries against one box given both ways, and the same walk through a small
// arena with the shortcut on and off.
#include "platform/physics/private/Narrow.h"
#include "support/PhysicsTestWorld.h"
#include "support/Probe.h"

#include <gtest/gtest.h>
#include <random>

using namespace mallard;
using mallard::test::journal;
using mallard::test::PhysicsTestWorld;
using mallard::test::Probe;

namespace {

// A query gives the start, half the length of the capsule's inner segment, the radius, a unit
// direction and the reach. With the half length 0 it is a sphere, and with the radius 0 as well it
// is a ray.
struct QueryCase {
    const char* name;
    SweepQuery query;
};

// Centre, then half extents: x runs from -1 to 3, y from 0 to 1 and z from -3.5 to -0.5. The
// table's starts are set by these faces: a capsule with half length 0.5 and radius 0.3 centred at
// y = 1.8 just touches the top at 1, and one at x = -1.3 just touches the side at -1.
const AlignedBox kBox{{1.0f, 0.5f, -2.0f}, {2.0f, 0.5f, 1.5f}};

// Rays, spheres and upright capsules onto faces, edges and corners, grazing, starting on the surface and inside.
const QueryCase kQueries[] = {
    {"ray onto the top", {{1.5f, 3.0f, -2.0f}, 0.0f, 0.0f, {0.0f, -1.0f, 0.0f}, 5.0f}},
    {"ray onto a side", {{-3.0f, 0.5f, -1.0f}, 0.0f, 0.0f, {1.0f, 0.0f, 0.0f}, 5.0f}},
    {"ray along the top face", {{-3.0f, 1.0f, -2.0f}, 0.0f, 0.0f, {1.0f, 0.0f, 0.0f}, 8.0f}},
    {"ray past a corner", {{-3.0f, 2.0f, 0.0f}, 0.0f, 0.0f, {0.6f, -0.48f, -0.64f}, 8.0f}},
    {"ray from inside", {{1.0f, 0.5f, -2.0f}, 0.0f, 0.0f, {0.0f, 0.0f, 1.0f}, 5.0f}},
    {"ray too short", {{-3.0f, 0.5f, -1.0f}, 0.0f, 0.0f, {1.0f, 0.0f, 0.0f}, 1.5f}},
    {"sphere onto an edge", {{-2.0f, 2.0f, -2.0f}, 0.0f, 0.4f, {0.70710677f, -0.70710677f, 0.0f}, 5.0f}},
    {"sphere grazing a corner", {{-1.4f, 1.4f, 2.0f}, 0.0f, 0.4f, {0.0f, 0.0f, -1.0f}, 6.0f}},
    {"capsule falling onto the top", {{0.0f, 3.0f, -2.5f}, 0.5f, 0.3f, {0.0f, -1.0f, 0.0f}, 4.0f}},
    {"capsule walking into a side", {{-2.0f, 1.3f, -2.0f}, 0.5f, 0.3f, {1.0f, 0.0f, 0.0f}, 2.0f}},
    {"capsule stepping onto an edge", {{-2.0f, 1.82f, -2.0f}, 0.5f, 0.3f, {1.0f, 0.0f, 0.0f}, 2.0f}},
    {"capsule walking into a corner", {{-2.0f, 1.0f, 1.0f}, 0.5f, 0.3f, {0.6f, 0.0f, -0.8f}, 4.0f}},
    {"capsule resting on the top", {{1.0f, 1.8f, -2.0f}, 0.5f, 0.3f, {0.0f, -1.0f, 0.0f}, 1.0f}},
    {"capsule moving away from a side", {{-1.3f, 0.8f, -2.0f}, 0.5f, 0.3f, {-1.0f, 0.0f, 0.0f}, 1.0f}},
};

// The identity matrix leaves the box where it is, so both forms describe the same shape and only
// the way the answer is computed differs.
Box generalBox(const AlignedBox& b) {
    return {b.center, glm::mat3(1.0f), b.halfExtents};
}

// The type of the box selects the overload: AlignedBox takes the shortcut and Box the general way.
// The values are compared without a tolerance, because a difference in the last bit could grow
// over the frames of a walk.
void expectSameSweep(const SweepQuery& q, const AlignedBox& box) {
    const auto fast = sweep(q, box), general = sweep(q, generalBox(box));
    ASSERT_EQ(fast.has_value(), general.has_value());
    // Both missed, as the assertion above has made sure, so there is no hit to compare.
    if (!fast) return;
    EXPECT_EQ(fast->distance, general->distance);
    EXPECT_EQ(fast->normal, general->normal);
    EXPECT_EQ(fast->point, general->point);
}

// Unlike a sweep, a separation always has a result, so distance, normal and point are compared
// however far apart the shapes are.
void expectSameSeparation(const Capsule& c, const AlignedBox& box) {
    const Separation fast = separation(c, box), general = separation(c, generalBox(box));
    EXPECT_EQ(fast.distance, general.distance);
    EXPECT_EQ(fast.normal, general.normal);
    EXPECT_EQ(fast.point, general.point);
}

TEST(AlignedBoxShortcut, QueriesOfTheTableMatchTheGeneralBoxExactly) {
    for (const QueryCase& c : kQueries) {
        SCOPED_TRACE(c.name);
        expectSameSweep(c.query, kBox);
        expectSameSeparation(c.query.capsuleAt(0.0f), kBox);
        // The far end ignores what the sweep hit on its way, which brings in overlaps: the capsule
        // walking into a side starts at x = -2 and ends at x = 0, inside the box.
        expectSameSeparation(c.query.capsuleAt(c.query.maxDistance), kBox);
    }
}

TEST(AlignedBoxShortcut, ScatteredQueriesMatchTheGeneralBoxExactly) {
    // The fixed seed repeats the same sequence in each run, so the index in the trace is enough to
    // find a failing case again.
    std::mt19937 rng(7u);
    const auto uniform = [&rng](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); };
    int hits = 0;
    for (int i = 0; i < 3000; ++i) {
        const AlignedBox box{{uniform(-2, 2), uniform(-2, 2), uniform(-2, 2)},
                             {uniform(0.05f, 3), uniform(0.05f, 3), uniform(0.05f, 3)}};
        const glm::vec3 origin(uniform(-6, 6), uniform(-6, 6), uniform(-6, 6));
        // Aiming at a point near the box's centre, and not in a random direction, makes many of
        // the queries hit.
        const glm::vec3 aim = box.center + glm::vec3(uniform(-3, 3), uniform(-3, 3), uniform(-3, 3));
        // Picks the shape in about equal parts: below 1 a ray, from 1 to 2 a sphere, from 2 a
        // capsule. With 1.5, for example, the half length is 0 and a radius is drawn.
        const float kind = uniform(0, 3);
        const SweepQuery q{origin, kind < 2 ? 0.0f : uniform(0.1f, 1), kind < 1 ? 0.0f : uniform(0.05f, 0.8f),
                           glm::normalize(aim - origin), uniform(0.5f, 12)};
        SCOPED_TRACE(i);
        expectSameSweep(q, box);
        expectSameSeparation(q.capsuleAt(0.0f), box);
        hits += sweep(q, box).has_value();
    }
    EXPECT_GT(hits, 600); // the cases reach the box often enough to mean something
}

// A few characters walk through walls, onto a step and through triggers, each casting a ray ahead; every frame's
// positions, flags and hits are recorded, and the zone's trigger steps go to the journal.
class Arena : public PhysicsTestWorld {
public:
    // The flag is the only thing that differs between two arenas, so a difference in their records
    // can only come from the shortcut.
    explicit Arena(bool shortcut) : PhysicsTestWorld(1.0f / 60.0f, {.alignedBoxShortcut = shortcut}) {
        floor(20.0f);
        box("Wall", {3.0f, 1.5f, 0.0f}, {0.4f, 3.0f, 6.0f});
        box("Step", {-3.0f, 0.15f, 0.0f}, {2.0f, 0.3f, 2.0f});
        box("Ledge", {0.0f, 0.2f, 4.0f}, {2.0f, 0.4f, 1.0f});
        box("Pillar", {0.0f, 1.0f, -3.0f}, {0.6f, 2.0f, 0.6f}, false); // moving, so triggers see it
        auto& zone = box("Zone", {1.0f, 1.0f, 0.0f}, {1.5f, 2.0f, 1.5f});
        zone.isTrigger = true;
        // The box already exists when it is turned into a trigger, so the refresh has to follow
        // the change.
        refresh(zone);
        Probe& probe = zone.gameObject().addComponent<Probe>();
        probe.label = "Zone";
        probe.writesSteps = false;
        for (int i = 0; i < 4; ++i)
            walkers_.push_back(&character("Walker", {-1.0f + 0.7f * static_cast<float>(i), 0.82f, 0.5f * i}));
    }

    // Returns one flat list: position and flags for each walker and frame, then four more numbers
    // if its ray hit. A ray that hits in one run only shifts the rest of the list, so it shows up
    // as well.
    std::vector<float> walk(int frames) {
        std::vector<float> record;
        const glm::vec3 headings[] = {{1, 0, 0.2f}, {-1, 0, 0.1f}, {0.1f, 0, 1}, {0.3f, 0, -1}};
        for (int f = 0; f < frames; ++f) {
            step();
            for (size_t i = 0; i < walkers_.size(); ++i) {
                // A walker keeps its heading for 90 frames and then takes the next one, wrapping
                // round: walker 3 starts with heading 3 and goes on with (3 + 1) % 4 = 0. Over 360
                // frames each walker uses all four.
                const glm::vec3 heading = glm::normalize(headings[(i + static_cast<size_t>(f / 90)) % 4]);
                const CollisionFlags flags = walkers_[i]->move(heading * 0.06f + glm::vec3(0, -0.1f, 0));
                const glm::vec3 p = walkers_[i]->transform().position();
                record.insert(record.end(), {p.x, p.y, p.z, static_cast<float>(flags)});
                // The ray starts where the move ended, so a difference in the move carries over
                // into the ray. heading has length 1, which makes 1.5 a true distance.
                if (const auto hit = physics().raycast(p, heading, 1.5f))
                    record.insert(record.end(), {hit->distance, hit->normal.x, hit->normal.y, hit->normal.z});
            }
        }
        return record;
    }

private:
    std::vector<CharacterController*> walkers_;
};

TEST(AlignedBoxShortcut, AWalkThroughAnArenaIsTheSameWithAndWithoutIt) {
    journal().clear();
    // The arena is a temporary and is gone at the end of this statement, so the two worlds never
    // exist together.
    const std::vector<float> a = Arena(true).walk(360);
    // A copy, since the journal is shared and is cleared for the second run.
    const std::vector<std::string> fastTriggers = journal();
    journal().clear();
    const std::vector<float> b = Arena(false).walk(360);
    EXPECT_EQ(fastTriggers, journal());
    // Two empty journals would also be equal, so the zone must have recorded something.
    EXPECT_FALSE(fastTriggers.empty());
    ASSERT_EQ(a.size(), b.size());
    // Stops at the first difference: later frames start from earlier positions, so what follows
    // would differ too and say little.
    for (size_t i = 0; i < a.size(); ++i)
        ASSERT_EQ(a[i], b[i]) << "at " << i;
    // 360 frames of 4 walkers with 4 numbers each make 5760 without a single hit; anything above
    // that comes from rays.
    EXPECT_GT(a.size(), 360u * 4 * 4); // some rays hit
}

} // namespace
