/*
 * Checks ray and sphere casts in scenes small enough to work out by hand, then how colliders enter
 * and leave the world and what happens to bad fields, and last the whole world against Bullet. The
 * hand-made tests build bodies through PhysicsTestWorld, change fields or transforms, call refresh
 * or step where the change needs it, and then cast. The final test builds one random scene twice,
 * as colliders and in BulletReference, and compares the answers cast by cast. It leaves out casts
 * that start in contact or barely graze something, where rounding would decide the result.
 */
#include "BulletReference.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/SphereCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "support/PhysicsTestWorld.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>
#include <random>

using namespace mallard;
using mallard::test::BulletReference;
using mallard::test::PhysicsTestWorld;

namespace {

TEST(Casts, TheCastersOwnCapsuleIsSkipped) {
    PhysicsTestWorld w;
    auto& duck = w.character("Duck", {0, 1, 0});
    auto& wall = w.box("Wall", {0, 1, 3}, {4, 2, 0.2f});
    const auto ray = w.physics().raycast({0, 1.5f, 0}, {0, 0, 1}, 10);
    ASSERT_TRUE(ray);
    EXPECT_EQ(ray->object.get(), &wall.gameObject());
    // The wall is 0.2 thick around z = 3, so its near face is at 2.9.
    EXPECT_NEAR(ray->distance, 2.9f, 1e-4f);
    const auto sphere = w.physics().sphereCast({0, 1.3f, 0}, {0, 0, 1}, 0.3f, 10);
    ASSERT_TRUE(sphere);
    EXPECT_EQ(sphere->object.get(), &wall.gameObject());
    // The distance is how far the sphere's centre travels, 2.9 - 0.3, while the point below lies
    // on the wall's face itself.
    EXPECT_NEAR(sphere->distance, 2.6f, 1e-4f);
    EXPECT_NEAR(sphere->point.z, 2.9f, 1e-4f);
    (void)duck;
}

TEST(Casts, ATriggerInTheWayIsIgnored) {
    PhysicsTestWorld w;
    auto& zone = w.box("Zone", {0, 1, 2}, {2, 2, 1});
    zone.isTrigger = true;
    // The flag is written after the box was built, so the collider is refreshed before the cast.
    // The zone covers z from 1.5 to 2.5, right across the ray.
    PhysicsTestWorld::refresh(zone);
    auto& target = w.box("Target", {0, 1, 5}, {1, 1, 1});
    const auto hit = w.physics().raycast({0, 1, 0}, {0, 0, 1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object.get(), &target.gameObject());
}

TEST(Casts, TheNearestOfTwoHitsIsReturned) {
    PhysicsTestWorld w;
    // The far box is added first, so returning whichever body was added first would fail the test.
    w.box("Far", {0, 1, 6}, {1, 1, 1});
    auto& near = w.object("Near").addComponent<SphereCollider>();
    near.transform().localPosition = {0, 1, 3};
    PhysicsTestWorld::refresh(near);
    const auto hit = w.physics().raycast({0, 1, 0}, {0, 0, 2}, 10); // any length of direction
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object.get(), &near.gameObject());
    // Distance is in world units, not in multiples of the direction's length of 2: the sphere's
    // surface is at 3 - 0.5.
    EXPECT_NEAR(hit->distance, 2.5f, 1e-4f);
    EXPECT_NEAR(hit->normal.z, -1.0f, 1e-4f);
}

TEST(Casts, ASphereCastThatFirstMeetsAWallDoesNotReportTheEnemyBehindIt) {
    PhysicsTestWorld w;
    w.floor();
    auto& duck = w.character("Duck", {0, 0.82f, 0});
    // Covers x from 0 to 0.4 and z from 0.65 to 0.75, so the sphere reaches it before the enemy
    // centred at z = 1.2.
    auto& wall = w.box("Wall", {0.2f, 1, 0.7f}, {0.4f, 2, 0.1f}); // off to one side of the duck's line
    auto& enemy = w.character("Enemy", {0, 0.82f, 1.2f});
    enemy.gameObject().tag = "Enemy";
    const glm::vec3 origin = duck.transform().position() + glm::vec3(0, 0.3f, 0);
    const auto hit = w.physics().sphereCast(origin, {0, 0, 1}, duck.radius, 1.0f);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object.get(), &wall.gameObject());
    wall.gameObject().setActive(false); // out of the world: the enemy is next
    // The world is not stepped in between, so switching the wall off has to take effect at once.
    const auto next = w.physics().sphereCast(origin, {0, 0, 1}, duck.radius, 1.0f);
    ASSERT_TRUE(next);
    EXPECT_EQ(next->object.get(), &enemy.gameObject());
}

TEST(Casts, NothingIsHitByBrokenQueriesOrBeyondTheDistance) {
    PhysicsTestWorld w;
    w.box("Wall", {0, 0, 5}, {1, 1, 1});
    // The near face is at z = 4.5, half a unit beyond this cast's reach.
    EXPECT_FALSE(w.physics().raycast({0, 0, 0}, {0, 0, 1}, 4.0f));
    // A direction without length, a negative distance and a negative radius are answered with a
    // miss, though the wall stands in the way.
    EXPECT_FALSE(w.physics().raycast({0, 0, 0}, {0, 0, 0}, 10.0f));
    EXPECT_FALSE(w.physics().raycast({0, 0, 0}, {0, 0, 1}, -1.0f));
    EXPECT_FALSE(w.physics().sphereCast({0, 0, 0}, {0, 0, 1}, -0.5f, 10.0f));
    // An infinite distance is a valid query, and the search must still end at the wall.
    EXPECT_TRUE(w.physics().raycast({0, 0, 0}, {0, 0, 1}, std::numeric_limits<float>::infinity()));
}

TEST(Casts, DestroyedAndInactiveObjectsLeaveTheWorld) {
    PhysicsTestWorld w;
    auto& a = w.box("A", {0, 0, 3}, {1, 1, 1});
    auto& b = w.box("B", {0, 0, 6}, {1, 1, 1});
    EXPECT_EQ(w.physics().bodyCount(), 2u);
    // Destruction waits for the end of the frame, so the cast before the step still finds A.
    // Deactivating B further down works without a step.
    w.engine().destroy(a.gameObject());
    EXPECT_EQ(w.physics().raycast({0, 0, 0}, {0, 0, 1}, 10)->object.get(), &a.gameObject()); // until the frame ends
    w.step();
    const auto hit = w.physics().raycast({0, 0, 0}, {0, 0, 1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object.get(), &b.gameObject());
    b.gameObject().setActive(false);
    EXPECT_FALSE(w.physics().raycast({0, 0, 0}, {0, 0, 1}, 10));
    EXPECT_EQ(w.physics().bodyCount(), 0u);
}

TEST(Casts, MovingCollidersAreSeenWhereTheirTransformsAreAfterTheStep) {
    PhysicsTestWorld w;
    auto& mover = w.box("Mover", {0, 0, 3}, {1, 1, 1}, /*isStatic=*/false);
    // Moves the box to x from 4.5 to 5.5, clear of the ray along x = 0. The casts come after the
    // step, when the body has followed its transform.
    mover.transform().setPosition({5, 0, 3});
    w.step();
    EXPECT_FALSE(w.physics().raycast({0, 0, 0}, {0, 0, 1}, 10));
    EXPECT_TRUE(w.physics().raycast({5, 0, 0}, {0, 0, 1}, 10));
}

TEST(Colliders, BadFieldsAreReportedAndTheColliderStaysOut) {
    PhysicsTestWorld w;
    auto& terrain = w.object("Ground").addComponent<TerrainCollider>();
    terrain.samplesX = 3;
    terrain.samplesZ = 3;
    // A grid of 3 by 3 samples needs 9 heights, so 4 are too few.
    terrain.heights = {0, 0, 0, 0};
    PhysicsTestWorld::refresh(terrain);
    EXPECT_FALSE(terrain.inWorld());
    ASSERT_EQ(w.log().errors().size(), 2u); // no heights at first, then too few
    EXPECT_NE(w.log().errors().back().find("TerrainCollider on \"Ground\": heights has 4 values"), std::string::npos);
}

TEST(Colliders, FieldsSetByNameAsSceneFilesDoShapeTheCollider) {
    PhysicsTestWorld w;
    SceneObject& o = w.object("Log");
    o.transform().localPosition = {0, 1, 5};
    o.transform().localScale = {2, 1, 1};
    auto& capsule = o.addComponent<CapsuleCollider>();
    const TypeInfo& type = CapsuleCollider::staticType();
    // Writes through the reflected field's address, as a loader would. The value arrives as an
    // untyped pointer, so its C++ type must be exactly the field's type, which is why the calls
    // spell out int32_t and the float suffix.
    const auto set = [&](const char* name, const auto& value) {
        const FieldInfo* f = type.findField(name);
        ASSERT_TRUE(f) << name;
        f->type->assign(f->address(type.self(capsule)), &value);
    };
    set("direction", int32_t{0}); // lying along x, 2 m long before the object's scale of 2
    set("height", 2.0f);
    set("radius", 0.25f);
    set("isStatic", true);
    set("center", glm::vec3(0.5f, 0, 0));
    PhysicsTestWorld::refresh(capsule);
    EXPECT_TRUE(capsule.isStatic);
    const auto along = w.physics().raycast({-5, 1, 5}, {1, 0, 0}, 10);
    ASSERT_TRUE(along);
    // The scale of 2 along x turns the centre offset of 0.5 into 1 and the length of 2 into 4. The
    // near end is then at x = -1, which is 4 from the ray's start at -5.
    EXPECT_NEAR(along->distance, 5.0f + 1.0f - 2.0f, 1e-4f); // centre at x = 1, half length 2
    // At x = 2.5 the ray crosses the straight part of the scaled capsule, whose far tip is at 3.
    // Unscaled, the capsule would end short of it. The radius stays 0.25, as y and z are not
    // scaled.
    const auto across = w.physics().raycast({2.5f, 1, 0}, {0, 0, 1}, 10);
    ASSERT_TRUE(across);
    EXPECT_NEAR(across->distance, 5.0f - 0.25f, 1e-4f);
}

TEST(Colliders, ABodyMovedToNotANumberDoesNotBreakTheWorld) {
    PhysicsTestWorld w;
    auto& wall = w.box("Wall", {0, 0, 3}, {1, 1, 1});
    auto& lost = w.box("Lost", {0, 0, 6}, {1, 1, 1}, /*isStatic=*/false);
    lost.transform().setPosition({std::nanf(""), 0, 0}); // a bug in game code
    // The step is where the world meets the NaN position; the cast after it must still find the
    // wall.
    w.step();
    const auto hit = w.physics().raycast({0, 0, 0}, {0, 0, 1}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object.get(), &wall.gameObject());
}

TEST(Colliders, WithoutAPhysicsWorldTheyReportOnce) {
    mallard::test::World w;
    auto& box = w.object("Crate").addComponent<BoxCollider>();
    // Switching off and on makes the collider try to enter a world a second time, and that must
    // not log a second error.
    box.setEnabled(false);
    box.setEnabled(true);
    EXPECT_EQ(w.log().errors().size(), 1u);
    EXPECT_FALSE(box.inWorld());
}

TEST(Colliders, ErrorsNameTheColliderByItsObjectPath) {
    PhysicsTestWorld w;
    SceneObject& crate = w.object("Crate");
    auto& lid = w.object("Lid", &crate).addComponent<BoxCollider>();
    // One negative component is enough to reject the whole size.
    lid.size = {1, -1, 1};
    PhysicsTestWorld::refresh(lid);
    EXPECT_EQ(w.log().errors().back(),
              "BoxCollider on \"Crate/Lid\": size must not be negative; it takes no part in collisions");
}

// ---- the whole world against Bullet: grid, marching, skipping and ground ----

bool startsTouching(const PhysicsWorld& physics, const glm::vec3& at, float radius) {
    std::vector<Solid> near;
    // A capsule whose ends meet is a sphere. The bounds gather nearby candidates and the exact
    // separation then decides, with bare touching at 0 not counted.
    const Capsule sphere{at, at, radius};
    physics.gatherSolids(boundsOf(sphere), nullptr, near);
    return std::any_of(near.begin(), near.end(),
                       [&](const Solid& s) { return separation(sphere, s.shape).distance < 0.0f; });
}

// The seed is fixed, so a failing cast keeps its index from run to run. The draws share one
// generator: adding or removing one changes the numbers that follow it.
struct RandomWorld {
    std::mt19937 rng{777u};
    float uniform(float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(rng); }
};

TEST(CastsAgainstBullet, RaysAndSphereCastsOverTerrainAndScatteredBodies) {
    PhysicsTestWorld w;
    RandomWorld r;
    BulletReference ref;
    // Rolling terrain, 40 x 40 cells of 1 m.
    auto& terrain = w.object("Ground").addComponent<TerrainCollider>();
    terrain.transform().localPosition = {-20, 0, -20};
    // 41 samples a side bound 40 cells, from -20 to 20.
    terrain.samplesX = terrain.samplesZ = 41;
    for (int j = 0; j < 41; ++j)
        for (int i = 0; i < 41; ++i)
            terrain.heights.push_back(std::sin(i * 0.4f) * std::cos(j * 0.3f) + r.uniform(0, 0.2f));
    PhysicsTestWorld::refresh(terrain);
    std::vector<Triangle> ground;
    Heightfield field({{-20, 0, -20}, 41, 41, 1.0f, 1.0f, terrain.heights});
    // Bullet gets the triangles our own heightfield produces, so both sides split the cells along
    // the same diagonals. The region reaches 1 past the terrain's edges to take in the border
    // cells.
    field.collect({{-21, -10, -21}, {21, 10, 21}}, ground);
    ref.add(ground);
    // Boxes become triangles in Bullet too: its convex ray casts are not exact.
    for (int i = 0; i < 60; ++i) {
        const glm::vec3 at(r.uniform(-18, 18), r.uniform(0.5f, 2.5f), r.uniform(-18, 18));
        SceneObject& o = w.object("Body" + std::to_string(i));
        o.transform().localPosition = at;
        o.transform().localRotation = glm::angleAxis(r.uniform(0, 6.28f), glm::vec3(0, 1, 0));
        if (i % 3 == 0) {
            auto& s = o.addComponent<SphereCollider>();
            s.radius = r.uniform(0.2f, 1.0f);
            PhysicsTestWorld::refresh(s);
            ref.add(Sphere{at, s.radius});
        } else {
            auto& b = o.addComponent<BoxCollider>();
            b.size = {r.uniform(0.3f, 3), r.uniform(0.3f, 3), r.uniform(0.3f, 3)};
            PhysicsTestWorld::refresh(b);
            // Read after refresh, so Bullet's copy is made from the placed and rotated box that
            // the collider itself reports.
            const Box box = std::get<Box>(b.worldShape());
            std::vector<Triangle> faces;
            // Faces come in pairs for each axis, the negative side first. For f = 3 the axis is 1
            // and the sign is +1, so c is the middle of the +y face and du and dv span it along
            // axes 2 and 0. The two triangles share the diagonal from c - du - dv to c + du + dv.
            for (int f = 0; f < 6; ++f) {
                const int axis = f / 2;
                const float sign = f % 2 ? 1.0f : -1.0f;
                const glm::vec3 n = box.axes[axis] * sign, u = box.axes[(axis + 1) % 3], v = box.axes[(axis + 2) % 3];
                const glm::vec3 c = box.center + n * box.halfExtents[axis];
                const glm::vec3 du = u * box.halfExtents[(axis + 1) % 3], dv = v * box.halfExtents[(axis + 2) % 3];
                faces.push_back({c - du - dv, c + du - dv, c + du + dv});
                faces.push_back({c - du - dv, c + du + dv, c - du + dv});
            }
            ref.add(faces);
        }
    }
    int compared = 0, hits = 0, mismatches = 0;
    for (int i = 0; i < 2000; ++i) {
        const glm::vec3 origin(r.uniform(-19, 19), r.uniform(2.5f, 6), r.uniform(-19, 19));
        const glm::vec3 direction =
            glm::normalize(glm::vec3(r.uniform(-1, 1), r.uniform(-0.6f, 0.1f), r.uniform(-1, 1)));
        // Odd casts are rays and even ones are spheres. The exact 0 is what the later comparisons
        // with 0.0f rely on.
        const float radius = i % 2 ? 0.0f : r.uniform(0.1f, 0.5f), length = r.uniform(2, 40);
        if (startsTouching(w.physics(), origin, radius + 2e-3f)) continue; // ours skip those bodies by design
        const auto ours = w.physics().sphereCast(origin, direction, radius, length);
        // Repeats the cast 2 mm wider. If that turns a miss into a hit, the path passes so close
        // to a surface that the two libraries may fairly differ.
        const auto wider = w.physics().sphereCast(origin, direction, radius + 2e-3f, length);
        if (ours.has_value() != wider.has_value()) continue; // grazing
        const auto theirs = radius == 0.0f ? ref.raycast(origin, direction, length)
                                           : ref.sweep(origin, 0.0f, radius, direction, length);
        ++compared;
        hits += ours.has_value();
        // Bullet ray casts against spheres err by up to a few millimetres, its sweeps stop short by up to 2 cm.
        const float tolerance = radius == 0.0f ? 3e-3f : 2e-2f;
        // Distances are compared once both sides agree that there is a hit; two misses agree as
        // they are.
        const bool agree = ours.has_value() == theirs.has_value() &&
                           (!ours || std::abs(ours->distance - theirs->distance) <= tolerance);
        // Counts each disagreement but prints the first five, to keep a broad failure readable.
        if (!agree && mismatches++ < 5)
            ADD_FAILURE() << "cast " << i << " radius " << radius << ": ours "
                          << (ours ? std::to_string(ours->distance) : "miss") << ", Bullet "
                          << (theirs ? std::to_string(theirs->distance) : "miss");
    }
    EXPECT_EQ(mismatches, 0);
    // Guards against a test that passes because nearly everything was skipped or missed.
    EXPECT_GT(compared, 1500);
    EXPECT_GT(hits, compared / 3);
}

} // namespace
