#include "CombatWorld.h"
#include "enemies/HealthBehaviour.h"
#include "player/AttackBehaviour.h"

#include <gtest/gtest.h>

using namespace mallard;
using mallard::test::CombatWorld;

namespace {

constexpr int kFull = CombatWorld::kEnemyHealth;

// A special attack from the duck at the origin facing +z; returns once the projectile exists (at 1.2 s).
void release(CombatWorld& w) {
    w.step();
    w.press("Fire2");
    w.step(72);
    ASSERT_EQ(w.count("Projectile"), 1);
}

// 6 units per second along its facing from the frame after its release; its lifetime counts from that frame, when
// it starts, so it is gone at the end of the 61st frame after its release.
TEST(MeleeForwardTest, TheProjectileFliesStraightAndEndsWithItsLifetime) {
    CombatWorld w;
    w.duck().transform().setEulerAngles({0, 90, 0});
    release(w);
    w.step();
    EXPECT_NEAR(w.first("Projectile")->transform().position().x, 0.1f, 1e-5f);
    w.step(58);
    ASSERT_EQ(w.count("Projectile"), 1);
    EXPECT_NEAR(w.first("Projectile")->transform().position().x, 5.9f, 1e-4f);
    EXPECT_NEAR(w.first("Projectile")->transform().position().z, 0.0f, 1e-5f);
    w.step();
    ASSERT_EQ(w.count("Projectile"), 1);
    EXPECT_NEAR(w.first("Projectile")->transform().position().x, 6.0f, 1e-4f);
    w.step();
    EXPECT_EQ(w.count("Projectile"), 0);
}

// An enemy it touches takes the projectile's damage and shows its hit effect where it stands; the projectile is
// gone at the end of that frame. Bodies of other tags are passed through.
TEST(MeleeForwardTest, TheFirstEnemyTouchedTakesTheDamageAndTheProjectileEnds) {
    CombatWorld w;
    CharacterController& ally = w.character("Mate", {0.0f, 0.85f, 1.5f});
    ally.gameObject().tag = "Ally";
    HealthBehaviour& enemy = w.enemy("Beetle", {0.0f, 0.0f, 3.5f});
    release(w);
    int frames = 0;
    while (w.count("Projectile") == 1 && frames < 60) {
        w.step();
        ++frames;
    }
    EXPECT_EQ(enemy.health, kFull - 25);
    // Its trigger (0.25) meets the capsule (0.3) within 0.55 of the enemy: at z = 3.0 after 30 frames of flight,
    // seen by the physics step of the next frame.
    EXPECT_EQ(frames, 31);
    ASSERT_EQ(w.count("HitSpark"), 1);
    EXPECT_EQ(w.first("HitSpark")->transform().position(), enemy.transform().position());
    w.step(60);
    EXPECT_EQ(enemy.health, kFull - 25);
}

// Two enemies side by side entering its volume in one physics step: the first hit spends the projectile.
TEST(MeleeForwardTest, ASpentProjectileDamagesNoSecondEnemyInTheSameStep) {
    CombatWorld w;
    HealthBehaviour& left = w.enemy("Left", {-0.35f, 0.0f, 2.0f});
    HealthBehaviour& right = w.enemy("Right", {0.35f, 0.0f, 2.0f});
    release(w);
    w.step(30);
    EXPECT_EQ(w.count("Projectile"), 0);
    EXPECT_EQ(left.health + right.health, 2 * kFull - 25);
    EXPECT_EQ(w.count("HitSpark"), 1);
}

} // namespace
