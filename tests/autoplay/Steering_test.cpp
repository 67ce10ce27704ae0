#include "app/autoplay/Steering.h"
#include "support/PhysicsTestWorld.h"

#include <gtest/gtest.h>

namespace mallard::test {
namespace {

// The duck at the origin facing +z (its forward), on a floor.
struct SteeringWorld : PhysicsTestWorld {
    SteeringWorld() {
        floor();
        duck.transform().localPosition = {0.0f, 0.0f, 0.0f};
    }
    StickPush toward(glm::vec3 target, float detourSign = 1.0f) {
        return Steering().toward(physics(), duck, target, nullptr, detourSign);
    }
    SceneObject& duck = object("Duck");
};

TEST(Steering, TurnsTowardThePointAndWalksOnOnlyWhenFacingIt) {
    SteeringWorld world;
    struct Case {
        glm::vec3 target;
        float turnDegrees;
        bool walks;
    };
    const Case cases[] = {
        {{0, 0, 10}, 0.0f, true},    // ahead
        {{10, 0, 10}, 45.0f, true},  // ahead and to +x: a turn of +45 degrees, walking on round it
        {{10, 0, 0}, 90.0f, false},  // abeam: too far round to walk yet
        {{-1, 0, 10}, -5.71f, true}, // a little to -x
        {{0, 0, -10}, 180.0f, false},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(Steering::turnDegrees(world.duck, c.target), c.turnDegrees, 0.05f) << c.target.x;
        const StickPush push = world.toward(c.target);
        EXPECT_EQ(push.horizontal > 0.0f, c.turnDegrees > 0.0f) << c.target.x;
        EXPECT_EQ(push.vertical > 0.0f, c.walks) << c.target.x << "," << c.target.z;
    }
}

TEST(Steering, AWallAheadIsSkirtedOnTheSideAskedFirstAndAClearWayIsTakenStraight) {
    SteeringWorld world;
    world.box("Wall", {0.0f, 1.0f, 1.5f}, {2.0f, 2.0f, 0.4f});
    EXPECT_EQ(world.toward({0, 0, 10}).vertical, 0.0f) << "facing the wall, the duck turns before it walks";
    EXPECT_GT(world.toward({0, 0, 10}, 1.0f).horizontal, 0.0f);
    EXPECT_LT(world.toward({0, 0, 10}, -1.0f).horizontal, 0.0f);
    // The same point with nothing between: straight at it.
    SteeringWorld open;
    EXPECT_EQ(open.toward({0, 0, 10}).horizontal, 0.0f);
    EXPECT_GT(open.toward({0, 0, 10}).vertical, 0.0f);
}

} // namespace
} // namespace mallard::test
