/*
 * Drives a CharacterController through small scenes and checks where its capsule ends, which
 * collision flags its moves return and whether it counts as grounded. The table cases share one
 * test body: a floor, the case's obstacles, a character, a settling move unless it falls, and then
 * the same displacement once a frame with a step after it. The tests after the table cover ledges,
 * rolling terrain, other characters, teleports, and controllers that are outside the world.
 * Expected positions are built from kRadius, kHalf and kSkin, which have to match the size and
 * skin the controller really uses.
 */
#include "platform/physics/MeshCollider.h"
#include "platform/physics/TerrainCollider.h"
#include "support/PhysicsTestWorld.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

using namespace mallard;
using mallard::test::PhysicsTestWorld;

namespace {

constexpr float kRadius = 0.3f, kHeight = 1.6f, kHalf = kHeight / 2; // centre height when standing on y = 0
// The gap the controller keeps to a surface: standing on y = 0 its centre rests at about 0.8 +
// 0.02.
constexpr float kSkin = 0.02f;

// Moves the controller once a frame for a number of frames.
CollisionFlags walk(PhysicsTestWorld& w, CharacterController& c, const glm::vec3& perFrame, int frames) {
    CollisionFlags flags = CollisionFlags::None;
    for (int i = 0; i < frames; ++i) {
        // Overwritten each frame, so the caller gets the flags of the last move and not a union
        // over the walk.
        flags = c.move(perFrame);
        w.step();
    }
    return flags;
}

// A ramp rising along +x at the given angle, its foot at x = 1, as two triangles.
void ramp(PhysicsTestWorld& w, float degrees) {
    // The ramp runs 4 along x, so it rises about 2.3 at 30 degrees and 6.9 at 60.
    const float rise = std::tan(glm::radians(degrees)) * 4.0f;
    auto& mesh = w.object("Ramp").addComponent<MeshCollider>();
    mesh.vertices = {{1, 0, -3}, {1, 0, 3}, {5, rise, 3}, {5, rise, -3}};
    // Both triangles are wound so that their normals point up, towards the walker.
    mesh.triangles = {0, 1, 2, 0, 2, 3};
    PhysicsTestWorld::refresh(mesh);
}

struct Case {
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture. It adds obstacles to a
    // world that already has its floor.
    void (*build)(PhysicsTestWorld& w);
    glm::vec3 perFrame;
    int frames;
    CollisionFlags lastFlags;       // must be among the last move's flags
    glm::vec3 expectMin, expectMax; // the capsule centre ends within this box
};

// The end boxes are worked out from the obstacles. On the 30 degree ramp, 60 frames of 0.05 lead
// to x = 3, where the surface is about 1.15 high, so the centre is expected between 1.8 and 2.2.
const Case kCases[] = {
    {"falling onto a plane becomes grounded",
     [](PhysicsTestWorld&) {},
     {0, -0.2f, 0},
     30,
     CollisionFlags::Below,
     {-0.01f, kHalf, -0.01f},
     {0.01f, kHalf + kSkin + 1e-3f, 0.01f}},
    {"walking into a wall slides along it",
     [](PhysicsTestWorld& w) {
         // The face is at x = 2, so the centre stops by 1.7. The motion along z must survive in
         // full: 40 frames of 0.05 make 2.
         w.box("Wall", {2.5f, 1, 0}, {1, 2, 10});
     },
     {0.1f, -0.1f, 0.05f},
     40,
     CollisionFlags::Sides | CollisionFlags::Below,
     {2 - kRadius - 0.05f, kHalf, 1.99f},
     {2 - kRadius, kHalf + 0.03f, 2.01f}},
    {"rising into a ceiling stops under it",
     [](PhysicsTestWorld& w) {
         // The underside is at y = 3, which leaves the centre at most at 2.2, though the moves add
         // up to 6.
         w.box("Roof", {0, 3.5f, 0}, {4, 1, 4});
     },
     {0, 0.3f, 0},
     20,
     CollisionFlags::Above,
     {-0.01f, 3 - kHalf - 0.03f, -0.01f},
     {0.01f, 3 - kHalf, 0.01f}},
    {"a step lower than the step offset is climbed",
     [](PhysicsTestWorld& w) {
         // The step starts at x = 2 with its top at 0.28. Climbing it must cost no headway, so the
         // walk still ends near x = 3.
         w.box("Step", {4, 0.14f, 0}, {4, 0.28f, 4});
     },
     {0.05f, -0.2f, 0},
     60,
     CollisionFlags::Below,
     {2.9f, 0.28f + kHalf, -0.01f},
     {3.01f, 0.28f + kHalf + 0.03f, 0.01f}},
    {"a step higher than the step offset is not",
     [](PhysicsTestWorld& w) {
         // The same walk against a top at 0.45 ends at the step's face, with the centre still at
         // floor height.
         w.box("Step", {4, 0.225f, 0}, {4, 0.45f, 4});
     },
     {0.05f, -0.2f, 0},
     60,
     CollisionFlags::Sides | CollisionFlags::Below,
     {2 - kRadius - 0.05f, kHalf, -0.01f},
     {2 - kRadius, kHalf + 0.03f, 0.01f}},
    {"a slope within the limit is walked up",
     [](PhysicsTestWorld& w) { ramp(w, 30); },
     {0.05f, -0.2f, 0},
     60,
     CollisionFlags::Below,
     {2.99f, kHalf + 1.0f, -0.01f},
     {3.01f, kHalf + 1.4f, 0.01f}},
    {"a slope steeper than the limit is not walked up",
     [](PhysicsTestWorld& w) { ramp(w, 60); },
     {0.05f, -0.2f, 0},
     60,
     CollisionFlags::Below,
     {-10, kHalf - 0.01f, -0.01f},
     {10, kHalf + 0.35f, 0.01f}},
    {"a two-unit hop stops at a thin roof",
     [](PhysicsTestWorld& w) {
         // The roof is 0.02 thick and the single move is 2 long, so testing the end position alone
         // would miss it.
         w.box("Roof", {0, 2.2f, 0}, {4, 0.02f, 4});
     },
     {0, 2, 0},
     1,
     CollisionFlags::Above,
     {-0.01f, 2.19f - kHalf - 0.03f, -0.01f},
     {0.01f, 2.19f - kHalf, 0.01f}},
    {"a two-unit move does not pass a thin wall",
     [](PhysicsTestWorld& w) {
         // Covers x from 0.99 to 1.01, and the move would end at x = 2, well past it.
         w.box("Wall", {1, 1, 0}, {0.02f, 2, 4});
     },
     {2, 0, 0},
     1,
     CollisionFlags::Sides,
     {0.99f - kRadius - 0.05f, kHalf, -0.01f},
     {0.99f - kRadius, kHalf + 0.03f, 0.01f}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Case.
// Without it a failing case would be printed as raw bytes.
void PrintTo(const Case& c, std::ostream* os) {
    *os << c.name;
}

class ControllerCase : public testing::TestWithParam<Case> {};

TEST_P(ControllerCase, EndsWhereExpectedWithTheExpectedFlags) {
    const Case& c = GetParam();
    PhysicsTestWorld w;
    w.floor();
    c.build(w);
    // True for the first case, which starts high up and is not settled. The others start 0.01
    // above standing height.
    const bool falls = c.perFrame.y < 0 && c.perFrame.x == 0;
    auto& controller = w.character("Duck", {0, falls ? 3.0f : kHalf + 0.01f, 0}, kRadius, kHeight);
    w.step();
    if (!falls) controller.move({0, -0.1f, 0}); // settle: the walk starts grounded
    const CollisionFlags flags = walk(w, controller, c.perFrame, c.frames);
    const glm::vec3 p = controller.transform().position();
    // Asks that the expected flags be among those returned; further flags are allowed.
    EXPECT_TRUE((static_cast<int>(flags) & static_cast<int>(c.lastFlags)) == static_cast<int>(c.lastFlags))
        << "flags " << static_cast<int>(flags);
    for (int i = 0; i < 3; ++i) {
        EXPECT_GE(p[i], c.expectMin[i]) << "axis " << i;
        EXPECT_LE(p[i], c.expectMax[i]) << "axis " << i;
    }
    // The last step came after the last move, so this also checks that a step leaves the grounded
    // state alone.
    EXPECT_EQ(controller.isGrounded(), has(flags, CollisionFlags::Below));
}

INSTANTIATE_TEST_SUITE_P(Table, ControllerCase, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<Case>& param) {
                             std::string name = param.param.name;
                             // GoogleTest accepts letters, digits and underscores in these names,
                             // so "a two-unit hop" becomes "a_two_unit_hop". The cast matters
                             // because isalnum is undefined for negative char values.
                             for (char& ch : name)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return name;
                         });

// Walks off the edge of a platform of the given height and counts the frames that were not grounded.
int airborneFramesOffALedge(float height) {
    PhysicsTestWorld w;
    w.floor();
    // Spans x from -9 to 1 with its top at the given height, so the character walks off at x = 1.
    w.box("Platform", {-4, height / 2, 0}, {10, height, 4});
    auto& c = w.character("Duck", {0, height + kHalf + 0.01f, 0});
    w.step();
    c.move({0, -0.1f, 0});
    int airborne = 0;
    // 90 frames of 0.05 carry it 4.5 along, leaving enough frames after the edge to sink 1.0 at
    // 0.03 a frame.
    for (int i = 0; i < 90; ++i) {
        airborne += !has(c.move({0.05f, -0.03f, 0}), CollisionFlags::Below);
        w.step();
    }
    EXPECT_NEAR(c.transform().position().y, kHalf + kSkin, 0.01f); // down on the floor in the end
    return airborne;
}

TEST(CharacterController, StepsDownALowLedgeWithoutLeavingTheGround) {
    // Sinking 0.2 at 0.03 a frame would take about seven frames, so a count of 0 shows that the
    // controller is held to the ground over the edge.
    EXPECT_EQ(airborneFramesOffALedge(0.2f), 0);
}

// The rounded bottom rolls over an edge, so a ledge up to the radius plus the step offset is walked down;
// from a higher one the character falls.
TEST(CharacterController, FallsFromALedgeHigherThanItCanStepDown) {
    EXPECT_GT(airborneFramesOffALedge(1.0f), 5);
}

TEST(CharacterController, WalksOverRollingTerrain) {
    PhysicsTestWorld w;
    auto& terrain = w.object("Ground").addComponent<TerrainCollider>();
    terrain.transform().localPosition = {-10, 0, -10};
    terrain.samplesX = terrain.samplesZ = 21;
    for (int j = 0; j < 21; ++j)
        for (int i = 0; i < 21; ++i)
            terrain.heights.push_back(0.5f * std::sin(i * 0.5f) * std::cos(j * 0.4f));
    PhysicsTestWorld::refresh(terrain);
    auto& c = w.character("Duck", {-8, 2, 0});
    w.step();
    walk(w, c, {0, -0.2f, 0}, 20);
    int airborne = 0;
    // Unhindered, 240 frames of 0.06 lead from x = -8 to 6.4; the check for 5 allows for some loss
    // on the slopes.
    for (int i = 0; i < 240; ++i) {
        airborne += !has(c.move({0.06f, -0.05f, 0}), CollisionFlags::Below);
        w.step();
    }
    EXPECT_GT(c.transform().position().x, 5.0f); // it got across
    EXPECT_LT(airborne, 5);
    // It stands on the ground, not in it: straight below its foot is the terrain, a skin away.
    const glm::vec3 p = c.transform().position();
    // Starts 0.05 above the capsule's foot, inside the character's own capsule, which the cast
    // skips. A distance below 0.1 therefore means a gap below 0.05 under the foot.
    const auto below = w.physics().raycast(p - glm::vec3(0, kHalf - 0.05f, 0), {0, -1, 0}, 1.0f);
    ASSERT_TRUE(below);
    EXPECT_LT(below->distance, 0.1f);
}

TEST(CharacterController, TwoCharactersDoNotWalkThroughEachOther) {
    PhysicsTestWorld w;
    w.floor();
    auto& a = w.character("A", {0, kHalf + 0.01f, 0});
    auto& b = w.character("B", {2, kHalf + 0.01f, 0});
    w.step();
    // 30 frames of 0.1 would take A to x = 3, past B at 2.
    walk(w, a, {0.1f, -0.1f, 0}, 30);
    const float gap = glm::distance(a.transform().position(), b.transform().position());
    EXPECT_GE(gap, 2 * kRadius);
    EXPECT_LE(gap, 2 * kRadius + 0.05f);
}

TEST(CharacterController, PushesOutOfWhatGameCodePutItInto) {
    PhysicsTestWorld w;
    w.floor();
    auto& c = w.character("Duck", {0, kHalf - 0.2f, 0}); // teleported 0.2 into the floor
    w.step();
    const CollisionFlags flags = c.move({0, -0.01f, 0});
    EXPECT_TRUE(has(flags, CollisionFlags::Below));
    // One move brings it all the way up to its resting height, although that move asked to go
    // down.
    EXPECT_NEAR(c.transform().position().y, kHalf + kSkin, 0.01f);
}

TEST(CharacterController, FollowsItsObjectWhenGameCodeTeleportsIt) {
    PhysicsTestWorld w;
    w.floor();
    auto& c = w.character("Duck", {0, kHalf + 0.01f, 0});
    w.step();
    c.transform().setPosition({10, kHalf + 0.01f, 0}); // game code moves it directly
    // There is no step after the teleport, so move has to start from the object's transform and
    // bring the body in the world along for the ray below.
    c.move({0, -0.1f, 0});
    EXPECT_NEAR(c.transform().position().x, 10.0f, 1e-4f);
    EXPECT_TRUE(c.isGrounded());
    // Others see it at its new place.
    const auto hit = w.physics().raycast({10, 5, 0}, {0, -1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->object.get(), &c.gameObject());
}

TEST(CharacterController, GroundedOnlyAfterAMoveThatTouchedGround) {
    PhysicsTestWorld w;
    w.floor();
    auto& c = w.character("Duck", {0, kHalf + 0.01f, 0});
    w.step();
    EXPECT_FALSE(c.isGrounded()); // no move yet
    c.move({0, -0.1f, 0});
    EXPECT_TRUE(c.isGrounded());
    c.move({0, 0.5f, 0});
    EXPECT_FALSE(c.isGrounded());
    EXPECT_EQ(c.collisionFlags(), CollisionFlags::None);
}

TEST(CharacterController, MoveOutsideAWorldReportsOnceAndStaysPut) {
    PhysicsTestWorld w;
    auto& c = w.character("Duck", {0, 1, 0});
    c.setEnabled(false);
    // Two moves on a disabled controller leave one error in the log, and the position must stay
    // exactly equal, not just near.
    EXPECT_EQ(c.move({1, 0, 0}), CollisionFlags::None);
    c.move({1, 0, 0});
    EXPECT_EQ(c.transform().position(), glm::vec3(0, 1, 0));
    EXPECT_EQ(w.log().errors().size(), 1u);
}

TEST(CharacterController, BadSizeIsReportedAndKeepsItOutOfTheWorld) {
    PhysicsTestWorld w;
    // The radius of -0.5 is rejected on creation, without a refresh or a move.
    auto& c = w.character("Duck", {0, 1, 0}, -0.5f);
    EXPECT_FALSE(c.inWorld());
    ASSERT_FALSE(w.log().errors().empty());
    EXPECT_NE(w.log().errors().front().find("CharacterController on \"Duck\""), std::string::npos);
}

} // namespace
