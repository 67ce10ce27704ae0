#include "CombatWorld.h"
#include "enemies/HealthBehaviour.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "player/AttackBehaviour.h"

#include <gtest/gtest.h>

using namespace mallard;
using mallard::test::CombatWorld;

namespace {

constexpr int kFull = CombatWorld::kEnemyHealth;

// The clip on layer 1 and the sound at the press; the damage on the frame 0.6 s later (frame 36 at 60 fps), once.
TEST(AttackBehaviourTest, TheNormalAttackPlaysAtOnceAndHitsTheEnemyAheadSixTenthsLater) {
    CombatWorld w;
    HealthBehaviour& enemy = w.enemy("Beetle", {0.0f, 0.0f, 1.2f});
    w.attacks().attackwait = 1.0f;
    w.step();
    w.press("Fire1");
    EXPECT_TRUE(w.attacks().attack);
    EXPECT_TRUE(w.clips().isPlaying("Peck"));
    EXPECT_EQ(w.clips().state("Peck")->layer, 1);
    ASSERT_EQ(w.sounds("duck_attack"), 1);
    EXPECT_EQ(w.sounds("duck_power"), 0);
    w.step(35);
    EXPECT_EQ(enemy.health, kFull) << "35 frames after the press";
    w.step();
    EXPECT_EQ(enemy.health, kFull - 10) << "36 frames after the press";
    w.step(60);
    EXPECT_EQ(enemy.health, kFull - 10);
    EXPECT_EQ(w.sounds("duck_attack"), 1);
}

// In animator mode the attack clip's name is played as a state.
TEST(AttackBehaviourTest, InAnimatorModeTheClipsNameIsPlayedAsAState) {
    CombatWorld w;
    w.attacks().b_Animator = true;
    w.step();
    w.press("Fire1");
    EXPECT_EQ(w.animator().currentState(1), "Peck");
    EXPECT_FALSE(w.clips().isPlaying("Peck"));
}

// While busy a press is ignored whole: no clip, no sound, no damage. The flag clears attackwait after the start.
TEST(AttackBehaviourTest, APressWhileBusyIsIgnored) {
    CombatWorld w;
    HealthBehaviour& enemy = w.enemy("Beetle", {0.0f, 0.0f, 1.2f});
    w.attacks().attackwait = 2.0f;
    w.step();
    w.press("Fire1");
    w.clips().stopAll();
    w.step(17);
    w.press("Fire1"); // 0.3 s in
    w.press("Fire2");
    EXPECT_FALSE(w.clips().isPlaying());
    w.step(120);
    EXPECT_EQ(w.sounds("duck_attack"), 1);
    EXPECT_EQ(w.sounds("duck_power"), 0);
    EXPECT_EQ(enemy.health, kFull - 10);
    EXPECT_EQ(w.count("Projectile"), 0);
    EXPECT_FALSE(w.attacks().attack) << "2 s after the start";
    w.press("Fire1");
    EXPECT_EQ(w.sounds("duck_attack"), 2);
}

// With attackwait 0 the flag clears in the frame of the press, so presses 0.1 s apart each get their hit check.
TEST(AttackBehaviourTest, WithAnAttackwaitBelowTheHitDelayEachPendingCheckDealsItsDamage) {
    CombatWorld w;
    HealthBehaviour& enemy = w.enemy("Beetle", {0.0f, 0.0f, 1.2f});
    w.step();
    for (int i = 0; i < 3; ++i) {
        w.press("Fire1");
        EXPECT_FALSE(w.attacks().attack);
        w.step(5);
    }
    EXPECT_EQ(enemy.health, kFull) << "no check has run 0.5 s after the first press";
    w.step(40);
    EXPECT_EQ(enemy.health, kFull - 30);
    EXPECT_EQ(w.sounds("duck_attack"), 3);
}

// The normal attack sets the flag first, so both buttons in one frame make only the normal attack.
TEST(AttackBehaviourTest, BothButtonsInOneFrameMakeOnlyTheNormalAttack) {
    CombatWorld w;
    w.attacks().attackwait = 2.0f;
    w.step();
    w.input().setButton("Fire1", true);
    w.input().setButton("Fire2", true);
    w.step();
    EXPECT_TRUE(w.clips().isPlaying("Peck"));
    EXPECT_FALSE(w.clips().isPlaying("Power"));
    w.step(90);
    EXPECT_EQ(w.count("Projectile"), 0);
    EXPECT_EQ(w.sounds("duck_power"), 0);
}

// The cast uses where the duck stands and faces 0.6 s after the press, not at the press.
TEST(AttackBehaviourTest, TheHitCheckUsesTheDucksPoseWhenItRuns) {
    struct Case {
        float yawAtPress;
        float yawLater;
        bool hits;
    };
    for (const Case& c : {Case{0, 90, true}, Case{90, 0, false}, Case{90, 90, true}}) {
        CombatWorld w;
        HealthBehaviour& enemy = w.enemy("Beetle", {1.2f, 0.0f, 0.0f}); // along +x, yaw 90
        w.duck().transform().setEulerAngles({0, c.yawAtPress, 0});
        w.step();
        w.press("Fire1");
        w.step(20);
        w.duck().transform().setEulerAngles({0, c.yawLater, 0});
        w.step(20);
        EXPECT_EQ(enemy.health, c.hits ? kFull - 10 : kFull) << c.yawAtPress << " then " << c.yawLater;
    }
}

// The sphere (the duck's radius, 0.3) travels hitRange units from 0.3 above the duck; the first thing it meets
// decides. The enemy capsule's front is at its z minus 0.3, so with range 1 it reaches fronts up to z = 1.3. The
// duck's centre is 0.85 above the floor, so the sphere's lowest point is at 0.85: it passes over a kerb 0.7 high
// (a cast from the centre itself, reaching down to 0.55, would stop at it).
TEST(AttackBehaviourTest, TheFirstThingTheCastMeetsWithinRangeDecides) {
    struct Case {
        const char* name;
        float enemyZ;
        int32_t hitRange;
        float wallHeight; // 0: no wall
        bool hits;
    };
    for (const Case& c : {Case{"in range", 1.55f, 1, 0.0f, true}, Case{"beyond range", 1.65f, 1, 0.0f, false},
                          Case{"longer range", 2.5f, 3, 0.0f, true}, Case{"wall first", 2.5f, 3, 2.0f, false},
                          Case{"over a kerb", 2.5f, 3, 0.7f, true}}) {
        CombatWorld w;
        HealthBehaviour& enemy = w.enemy("Beetle", {0.0f, 0.0f, c.enemyZ});
        if (c.wallHeight > 0.0f) w.box("Wall", {0.0f, c.wallHeight / 2, 1.2f}, {3.0f, c.wallHeight, 0.2f});
        w.attacks().hitRange = c.hitRange;
        w.step();
        w.press("Fire1");
        w.step(40);
        EXPECT_EQ(enemy.health, c.hits ? kFull - 10 : kFull) << c.name;
    }
}

// The special attack: its clip at once, then 1.2 s later (frame 72) the sound and the projectile, placed where
// the duck then stands and facing where it then faces.
TEST(AttackBehaviourTest, TheSpecialAttackReleasesTheProjectileFromThePoseAfterOnePointTwoSeconds) {
    CombatWorld w;
    w.attacks().attackwait = 2.0f;
    w.step();
    w.press("Fire2");
    EXPECT_TRUE(w.attacks().attack);
    EXPECT_TRUE(w.clips().isPlaying("Power"));
    EXPECT_EQ(w.clips().state("Power")->layer, 1);
    EXPECT_EQ(w.sounds("duck_power"), 0);
    EXPECT_EQ(w.sounds("duck_attack"), 0);
    w.step(30);
    w.duck().transform().setPosition({3.0f, 0.85f, -2.0f});
    w.duck().transform().setEulerAngles({0, 90, 0});
    w.step(41);
    EXPECT_EQ(w.count("Projectile"), 0) << "71 frames after the press";
    w.step();
    ASSERT_EQ(w.count("Projectile"), 1) << "72 frames after the press";
    EXPECT_EQ(w.sounds("duck_power"), 1);
    const Transform& shot = w.first("Projectile")->transform();
    EXPECT_EQ(shot.position(), glm::vec3(3.0f, 0.85f, -2.0f));
    EXPECT_NEAR(shot.forward().x, 1.0f, 1e-5f);
    w.step(47);
    EXPECT_TRUE(w.attacks().attack) << "119 frames after the press";
    w.step();
    EXPECT_FALSE(w.attacks().attack) << "attackwait (2 s) after the press";
}

} // namespace
