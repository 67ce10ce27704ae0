/*
 * Guards what scene data relies on in the enemy components: the names they register under and the
 * values they start with. The first test fills an empty registry through the layer's own
 * registration function and compares it with a table; the second constructs components directly
 * and reads their fields, so neither needs an engine or a scene.
 */
#include "enemies/DeathAnimSpeed.h"
#include "enemies/DestroyItSelf.h"
#include "enemies/EnemiesTypes.h"
#include "enemies/EnemyAttack.h"
#include "enemies/EnemyMove.h"
#include "enemies/HealthBehaviour.h"
#include "enemies/PlayerFind.h"
#include "platform/core/TypeRegistry.h"
#include "support/RegisteredNames.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mallard;

namespace {

// Scene files, delayed calls and the duck's attacks find the enemies by these exact names, in declaration order.
TEST(EnemiesTypesTest, EveryComponentRegistersItsFieldsAndCallableMethodsByName) {
    // Each row gives a type name, its fields in order and its callable methods. Spellings such as
    // "AnimSpped" are the registered ones, so a rename has to be made here and in the registration
    // together.
    const mallard::test::ExpectedNames cases[] = {
        {"EnemyAnimations", {"idle", "run", "attack"}, {}},
        {"EnemyAttack",
         {"hitRange", "b_animator", "AttackSound", "attackwait", "attackDamage", "mainModel"},
         {"f_Attack"}},
        {"EnemyMove", {"speed", "jumpSpeed", "gravity", "controller"}, {}},
        {"HealthBehaviour", {"health", "HealthBar", "DeathBody", "GM", "HitEffect", "HurtSound"}, {"TakeDamage"}},
        {"DeathAnimSpeed", {"destroytime"}, {}},
        {"DestroyItSelf", {"Time"}, {}},
        {"PlayerFind",
         {"b_Animator", "Player", "mainModel", "DetectDistance", "MoveSpeed", "MaxDist", "MinDist", "timer",
          "AnimSpped"},
         {}},
    };
    TypeRegistry registry;
    registerEnemiesTypes(registry);
    mallard::test::expectRegisteredNames(registry, cases);
    // The table holds names only, so the required flag is checked separately, on three fields.
    for (const char* required : {"HealthBar", "GM"})
        EXPECT_TRUE(registry.find("HealthBehaviour")->findField(required)->isRequired) << required;
    EXPECT_TRUE(registry.find("EnemyAttack")->findField("mainModel")->isRequired);
}

// The values a new component gets, before the scene editor overrides any.
TEST(EnemiesTypesTest, NewComponentsHaveTheGamesDefaults) {
    const EnemyAttack attack;
    EXPECT_EQ(attack.hitRange, 1);
    EXPECT_FALSE(attack.b_animator);
    EXPECT_TRUE(attack.AttackSound.empty());
    EXPECT_EQ(attack.attackwait, 0.0f);
    EXPECT_EQ(attack.attackDamage, 0);
    EXPECT_FALSE(attack.mainModel);
    const EnemyMove move;
    EXPECT_EQ(move.speed, 6.0f);
    EXPECT_EQ(move.jumpSpeed, 8.0f);
    EXPECT_EQ(move.gravity, 20.0f);
    const HealthBehaviour health;
    EXPECT_EQ(health.health, 100);
    EXPECT_FALSE(health.HealthBar);
    EXPECT_TRUE(health.DeathBody.empty());
    // The removal test for DestroyItSelf leaves Time unset and so depends on this 3 s default.
    EXPECT_EQ(DeathAnimSpeed().destroytime, 0.0f);
    EXPECT_EQ(DestroyItSelf().Time, 3.0f);
    const PlayerFind find;
    EXPECT_FALSE(find.b_Animator);
    EXPECT_EQ(find.DetectDistance, 0);
    EXPECT_EQ(find.MoveSpeed, 1);
    EXPECT_EQ(find.MaxDist, 10);
    EXPECT_EQ(find.MinDist, 2);
    EXPECT_EQ(find.timer, 0.0f);
    EXPECT_FALSE(find.AnimSpped);
}

} // namespace
