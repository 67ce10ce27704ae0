#include "enemies/EnemyAttack.h"
#include "enemies/EnemyScene.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "player/PlayerHealthBehaviour.h"

#include <gtest/gtest.h>

using namespace mallard;
using mallard::test::EnemyScene;

namespace {

// The enemy stands at the origin facing +z; its ray runs from (0, 0.5, 0) to (0, 0.5, 1).
constexpr glm::vec3 kDuckSize{0.4f, 0.4f, 0.4f};

TEST(EnemyAttackTest, TheDuckInReachTakesTheDamageAndTheSoundPlaysOnce) {
    EnemyScene scene;
    auto enemy = scene.enemy("Bug", {0.0f, 0.0f, 0.0f});
    auto& duck = scene.target("Player", {0.0f, 0.5f, 0.7f}, kDuckSize);
    enemy.attack->f_Attack();
    EXPECT_FLOAT_EQ(duck.health, 90.0f);
    EXPECT_EQ(scene.sounds("enemy_attack"), 1);
    EXPECT_TRUE(enemy.clips->isPlaying("bug_attack"));
}

// Whatever the ray meets first decides: a wall or another enemy in front shields the duck behind it.
TEST(EnemyAttackTest, AWallOrAnotherEnemyInFrontShieldsTheDuck) {
    for (const bool byEnemy : {false, true}) {
        EnemyScene scene;
        auto enemy = scene.enemy("Bug", {0.0f, 0.0f, 0.0f});
        auto& duck = scene.target("Player", {0.0f, 0.5f, 0.85f}, kDuckSize);
        if (byEnemy)
            scene.enemy("OtherBug", {0.0f, 0.0f, 0.35f});
        else
            scene.wall("Wall", {0.0f, 0.5f, 0.45f}, {2.0f, 2.0f, 0.1f});
        enemy.attack->f_Attack();
        EXPECT_FLOAT_EQ(duck.health, 100.0f) << (byEnemy ? "enemy" : "wall");
        EXPECT_EQ(scene.sounds("enemy_attack"), 0) << (byEnemy ? "enemy" : "wall");
        // The attack still plays.
        EXPECT_TRUE(enemy.clips->isPlaying("bug_attack"));
    }
}

TEST(EnemyAttackTest, AnAllyInFrontTakesTheHitInTheDucksPlace) {
    EnemyScene scene;
    auto enemy = scene.enemy("Bug", {0.0f, 0.0f, 0.0f});
    auto& mate = scene.target("Mate", {0.0f, 0.5f, 0.6f}, kDuckSize);
    auto& duck = scene.target("Player", {0.0f, 0.5f, 0.95f}, {0.1f, 0.1f, 0.1f});
    enemy.attack->attackDamage = 25;
    enemy.attack->f_Attack();
    EXPECT_FLOAT_EQ(mate.health, 75.0f);
    EXPECT_FLOAT_EQ(duck.health, 100.0f);
    EXPECT_EQ(scene.sounds("enemy_attack"), 1);
}

// With hitRange 1 the duck's near face must lie within 1 unit ahead of the raised position, at the ray's height.
TEST(EnemyAttackTest, HitRangeOneReachesOneUnitAheadOfTheRaisedPosition) {
    struct Case {
        glm::vec3 center;
        bool hit;
    };
    const Case cases[] = {
        {{0.0f, 0.5f, 0.99f + 0.2f}, true},  // near face at 0.99
        {{0.0f, 0.5f, 1.01f + 0.2f}, false}, // near face at 1.01
        {{0.0f, 0.15f, 0.5f}, false},        // top at 0.35: under the ray
        {{0.0f, 0.85f, 0.5f}, false},        // bottom at 0.65: over it
        {{0.0f, 0.5f, -0.5f}, false},        // behind
    };
    for (const Case& c : cases) {
        EnemyScene scene;
        auto enemy = scene.enemy("Bug", {0.0f, 0.0f, 0.0f});
        auto& duck = scene.target("Player", c.center, kDuckSize);
        enemy.attack->f_Attack();
        EXPECT_EQ(duck.health < 100.0f, c.hit) << c.center.y << " " << c.center.z;
    }
}

TEST(EnemyAttackTest, TheAnimatorPlaysTheFlapAndOtherObjectsTakeNoDamage) {
    EnemyScene scene;
    auto enemy = scene.enemy("Bug", {0.0f, 0.0f, 0.0f});
    auto& animator = enemy.attack->mainModel->addComponent<Animator>();
    for (const char* state : {"Idle", "IdleFlapWings"}) {
        animator.states.emplace_back();
        animator.states.back().name = state;
    }
    enemy.attack->b_animator = true;
    // Tagged neither "Player" nor "Ally": a body with health of its own still takes nothing.
    auto& duck = scene.target("Player", {0.0f, 0.5f, 0.6f}, kDuckSize);
    duck.gameObject().tag = "Untagged";
    enemy.attack->f_Attack();
    EXPECT_EQ(animator.currentState(), "IdleFlapWings");
    EXPECT_FLOAT_EQ(duck.health, 100.0f);
    EXPECT_EQ(scene.sounds("enemy_attack"), 0);
}

} // namespace
