/*
 * Checks the names and starting values that the player's combat and flight types expose. One test
 * registers them through registerPlayerTypes into an empty registry and compares the result with a
 * table of type, field and method names. The other builds bare components outside any world and
 * reads their defaults, directly from public fields or, for MeleeForward, through type
 * information.
 */
#include "platform/core/TypeRegistry.h"
#include "player/AttackBehaviour.h"
#include "player/MeleeForward.h"
#include "player/PlayerFlyingBehaviour.h"
#include "player/PlayerTypes.h"
#include "support/RegisteredNames.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mallard;

namespace {

// Scenes, buttons and delayed calls ("AttackWait", "AttackHitWait", "MeleeBullet") find the attacks and flight by
// these exact names, fields in declaration order.
TEST(CombatTypesTest, AttacksProjectileAndFlightRegisterTheirFieldsAndMethodsByName) {
    const mallard::test::ExpectedNames cases[] = {
        {"AttackBehaviour",
         {"b_Animator", "hitRange", "specialRange", "attack", "attackwait", "attackDamage", "specialDamage",
          "SpecialMele", "Attacksound", "SpecialSound"},
         {"Attack", "SpecialAttack", "AttackWait", "AttackHitWait", "MeleeBullet"}},
        {"MeleeForward", {"MoveSpeed", "WaitBeforeDestroy", "Demage"}, {"DestroyIfOn"}},
        {"PlayerFlyingBehaviour",
         {"FlyIn", "FlyOut", "FlyUp", "FlyDown", "PlayerCamera", "controller", "speed"},
         {"f_Flying", "f_FlyingOut", "FlyOutSingle", "f_FlyUp", "f_FlyDown"}},
    };
    TypeRegistry registry;
    registerPlayerTypes(registry);
    mallard::test::expectRegisteredNames(registry, cases);
}

TEST(CombatTypesTest, DefaultsAreTheGamesOwn) {
    const AttackBehaviour attacks;
    EXPECT_FALSE(attacks.b_Animator);
    EXPECT_EQ(attacks.hitRange, 1);
    EXPECT_EQ(attacks.specialRange, 1);
    EXPECT_FALSE(attacks.attack);
    EXPECT_EQ(attacks.attackwait, 0.0f);
    EXPECT_EQ(attacks.attackDamage, 0);
    EXPECT_EQ(attacks.specialDamage, 0);
    const PlayerFlyingBehaviour flight;
    EXPECT_EQ(flight.speed, 1.0f);
    MeleeForward melee;
    const TypeInfo& type = MeleeForward::staticType();
    // Reads a MeleeForward field by its registered name: the type information finds the field and
    // yields an untyped address inside this object. The cast at each call must therefore name the
    // field's real type, int32_t or float, since static_cast does not check it.
    auto read = [&](const char* name) { return type.findField(name)->address(type.self(melee)); };
    EXPECT_EQ(*static_cast<int32_t*>(read("MoveSpeed")), 0);
    EXPECT_EQ(*static_cast<float*>(read("WaitBeforeDestroy")), 1.0f);
    EXPECT_EQ(*static_cast<int32_t*>(read("Demage")), 0);
}

} // namespace
