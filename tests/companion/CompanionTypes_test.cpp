/*
 * Pins down the names and starting values of the companion components. One test registers them in
 * a fresh registry and compares the result with a table; the other builds components on their own,
 * with no world around them, and reads their fields.
 */
#include "companion/CharacterMotorMovement.h"
#include "companion/CompanionTypes.h"
#include "companion/MateFlying.h"
#include "companion/PlayerFollow.h"
#include "companion/rotation.h"
#include "platform/core/TypeRegistry.h"
#include "support/RegisteredNames.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mallard;

namespace {

// Scene files and bindings find the followers' components by these exact names, fields in declaration order.
TEST(CompanionTypesTest, EveryComponentRegistersItsFieldsAndCallableMethodsByName) {
    // Each row holds a type name, its fields and the methods that can be called by name; empty
    // braces mean there are none.
    const mallard::test::ExpectedNames cases[] = {
        {"PlayerFollow", {"b_Animator", "Player", "mainModel", "MoveSpeed", "MinDist", "DetectDistance"}, {}},
        {"MateFlying",
         {"PlayerCamera", "controller", "speed"},
         {"mate_f_Flying", "mate_f_FlyingOut", "mate_f_FlyUp", "mate_f_FlyDown"}},
        {"CharacterMotorMovement", {"speed", "jumpSpeed", "gravity", "moveDirection", "controller"}, {}},
        {"rotation", {"x", "y", "z"}, {}},
        {"MateSwim", {}, {}},
        {"animation", {}, {}},
    };
    TypeRegistry registry;
    registerCompanionTypes(registry);
    mallard::test::expectRegisteredNames(registry, cases);
}

// Changing a default in a component means changing it here too.
TEST(CompanionTypesTest, DefaultsAreTheGamesOwn) {
    const PlayerFollow follow;
    EXPECT_EQ(follow.MoveSpeed, 1.0f);
    EXPECT_EQ(follow.MinDist, 2);
    EXPECT_EQ(follow.DetectDistance, 0.0f);
    EXPECT_FALSE(follow.Player);
    const MateFlying flying;
    EXPECT_EQ(flying.speed, 1.0f);
    const CharacterMotorMovement motor;
    EXPECT_EQ(motor.speed, 6.0f);
    EXPECT_EQ(motor.jumpSpeed, 8.0f);
    EXPECT_EQ(motor.gravity, 20.0f);
    EXPECT_EQ(motor.moveDirection, glm::vec3(0.0f));
    const rotation spin;
    EXPECT_EQ(spin.x, 0);
    // Only y is nonzero, so by default the spin is about the vertical axis.
    EXPECT_EQ(spin.y, 2);
    EXPECT_EQ(spin.z, 0);
}

} // namespace
