/*
 * Registers the player components in an empty TypeRegistry and compares the names found there with
 * a table, then checks the values that freshly constructed components hold. The two tests share no
 * state.
 */
#include "platform/core/TypeRegistry.h"
#include "player/PlayerAnimationC.h"
#include "player/PlayerHealthBehaviour.h"
#include "player/PlayerMove.h"
#include "player/PlayerTypes.h"
#include "support/RegisteredNames.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mallard;

namespace {

// Scene files, buttons and delayed calls find the duck's components by these exact names, in declaration order.
TEST(PlayerTypesTest, EveryComponentRegistersItsFieldsAndCallableMethodsByName) {
    // Each row gives the type name, its fields and its callable methods. An empty last list stands
    // for a component without callable methods. Renaming, adding or moving a registered field
    // needs the same change in its row.
    const mallard::test::ExpectedNames cases[] = {
        {"PlayerMove", {"speed", "jumpSpeed", "gravity", "moveDirection"}, {}},
        {"PlayerController", {"GameManage", "Swim", "Player"}, {}},
        {"PlayerAnimationC",
         {"b_Animator", "runMaxAnimationSpeed", "backMaxAnimationSpeed", "sprintAnimationSpeed", "mainModel", "idle",
          "walk", "run", "jump", "die", "attack", "specialAttack"},
         {"AnimationSpeedSet", "AnimPlay"}},
        {"PlayerHealthBehaviour",
         {"hurt_image", "health", "MaxHealth", "HealthBar", "PlayerHealthBack", "DeathBody", "GM", "HurtSound"},
         {"TakeDamage"}},
        {"PlayerSounds", {"HurtSound", "AttackSound"}, {}},
        {"PlayerActive", {"Player", "activeplayer", "PlayerMaterial", "ID"}, {}},
    };
    TypeRegistry registry;
    registerPlayerTypes(registry);
    mallard::test::expectRegisteredNames(registry, cases);
    // Only its presence is checked here; its field and method names are not compared.
    EXPECT_NE(registry.find("PlayerFlyingBehaviour"), nullptr);
}

// The components are constructed alone, with no scene object and no frame run, so these values
// come from construction only. health starts equal to MaxHealth, which makes the first bar fill 1.
TEST(PlayerTypesTest, DefaultsAreTheGamesOwn) {
    const PlayerMove move;
    EXPECT_EQ(move.speed, 6.0f);
    EXPECT_EQ(move.jumpSpeed, 8.0f);
    EXPECT_EQ(move.gravity, 20.0f);
    EXPECT_EQ(move.moveDirection, glm::vec3(0.0f));
    const PlayerAnimationC animation;
    EXPECT_FALSE(animation.b_Animator);
    EXPECT_EQ(animation.runMaxAnimationSpeed, 1.0f);
    EXPECT_EQ(animation.backMaxAnimationSpeed, 1.0f);
    EXPECT_EQ(animation.sprintAnimationSpeed, 1.5f);
    const PlayerHealthBehaviour health;
    EXPECT_EQ(health.health, 100.0f);
    EXPECT_EQ(health.MaxHealth, 100.0f);
}

} // namespace
