#include "enemies/EnemyAttack.h"
#include "enemies/EnemyScene.h"
#include "enemies/HealthBehaviour.h"
#include "platform/anim/Animator.h"
#include "platform/ui/Slider.h"
#include "player/PlayerHealthBehaviour.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mallard;
using mallard::test::EnemyScene;

namespace {

TEST(HealthBehaviourTest, FourHitsOfThirtyKillWithOneBodyAndOneKill) {
    EnemyScene scene;
    auto enemy = scene.enemy("Bug", {2.0f, 0.0f, 3.0f});
    // Taken while the enemy lives; unlike the plain pointer, it turns false once the object is
    // gone.
    const Ref<SceneObject> bug = enemy.object;
    enemy.health->TakeDamage(30);
    EXPECT_EQ(enemy.health->health, 70);
    EXPECT_FLOAT_EQ(enemy.bar->value(), 70.0f);
    enemy.health->TakeDamage(30);
    enemy.health->TakeDamage(30);
    scene.step();
    EXPECT_FLOAT_EQ(enemy.bar->value(), 10.0f);
    EXPECT_EQ(scene.deadBodies(), 0);
    enemy.health->TakeDamage(30);
    // Health is not clamped: 100 less four times 30 is -20, while the slider stops at its minimum
    // of 0.
    EXPECT_EQ(enemy.health->health, -20);
    EXPECT_FLOAT_EQ(enemy.bar->value(), 0.0f);
    EXPECT_FALSE(enemy.bar->gameObject().activeSelf());
    EXPECT_EQ(scene.deadBodies(), 1);
    EXPECT_EQ(scene.kills(), 1);
    EXPECT_EQ(scene.sounds("enemy_hurt"), 4);
    // The body is there before any step, so the fatal call itself creates it, at the enemy's
    // position.
    SceneObject* body = scene.engine().findObject("DeadEnemy");
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->transform().position(), glm::vec3(2.0f, 0.0f, 3.0f));
    // Removed at the end of the frame of the fatal hit.
    EXPECT_TRUE(bug);
    scene.step();
    EXPECT_FALSE(bug);
}

TEST(HealthBehaviourTest, AHitOfZeroStillSoundsAndSetsTheSlider) {
    EnemyScene scene;
    auto enemy = scene.enemy("Bug", {0.0f, 0.0f, 0.0f});
    // Puts the slider out of step with the health, which is still 100. Its return to 100 shows
    // that a hit writes the whole health and does not subtract from the slider.
    enemy.bar->setValue(40.0f);
    enemy.health->TakeDamage(0);
    EXPECT_EQ(scene.sounds("enemy_hurt"), 1);
    EXPECT_FLOAT_EQ(enemy.bar->value(), 100.0f);
    EXPECT_EQ(scene.kills(), 0);
}

// Two fatal hits in one frame: the enemy dies once. The second hit changes nothing, not even the sound.
TEST(HealthBehaviourTest, TwoFatalHitsInOneFrameDieOnce) {
    EnemyScene scene;
    auto enemy = scene.enemy("Bug", {0.0f, 0.0f, 0.0f});
    enemy.health->health = 20;
    // 20 less 30 gives -10; had the next hit counted as well, the health would be -60.
    enemy.health->TakeDamage(30);
    enemy.health->TakeDamage(50);
    EXPECT_EQ(enemy.health->health, -10);
    EXPECT_EQ(scene.deadBodies(), 1);
    EXPECT_EQ(scene.kills(), 1);
    EXPECT_EQ(scene.sounds("enemy_hurt"), 1);
    scene.step();
    EXPECT_EQ(scene.deadBodies(), 1);
    EXPECT_EQ(scene.kills(), 1);
}

// In level 3 no enemy is listed, so the first death wins the level.
TEST(HealthBehaviourTest, TheKillReachesTheQuestAndWinsALevelWithoutListedEnemies) {
    EnemyScene scene;
    auto enemy = scene.enemy("Bug", {0.0f, 0.0f, 0.0f});
    // Exactly the full health, so reaching 0 is already fatal.
    enemy.health->TakeDamage(100);
    EXPECT_TRUE(scene.manager().isInvoking("LevelComplete"));
}

// The state-machine attack lands a second after it starts; an enemy killed in that second takes it with it.
TEST(HealthBehaviourTest, AKilledEnemysPendingAttackDiesWithIt) {
    EnemyScene scene;
    auto enemy = scene.enemy("Bug", {0.0f, 0.0f, 0.0f});
    // The box spans z 0.4 to 0.8, straight ahead of the enemy, so a surviving attack would have
    // something to hit.
    auto& duck = scene.target("Player", {0.0f, 0.5f, 0.6f}, {0.4f, 0.4f, 0.4f});
    enemy.attack->invoke("f_Attack", 1.0f);
    // Half of the attack's second at 60 fps. The 60 frames after the kill run to frame 90, well
    // past the moment it would have landed.
    scene.step(30);
    enemy.health->TakeDamage(100);
    scene.step(60);
    EXPECT_FLOAT_EQ(duck.health, 100.0f);
    EXPECT_EQ(scene.sounds("enemy_attack"), 0);
}

TEST(HealthBehaviourTest, AnEnemyWithoutABarOrQuestStillDiesAndSaysWhatIsMissing) {
    EnemyScene scene;
    auto enemy = scene.enemy("Bug", {0.0f, 0.0f, 0.0f});
    const Ref<SceneObject> bug = enemy.object;
    enemy.health->HealthBar = {};
    enemy.health->GM = {};
    scene.log().clear();
    enemy.health->TakeDamage(60);
    enemy.health->TakeDamage(60);
    EXPECT_EQ(scene.deadBodies(), 1);
    EXPECT_EQ(scene.kills(), 0);
    const std::vector<std::string> errors = scene.log().errors();
    EXPECT_EQ(errors, (std::vector<std::string>{
                          "HealthBehaviour on \"Bug\" has no HealthBar; its health is not shown",
                          "HealthBehaviour on \"Bug\" has no GM; the kill is not counted",
                      }));
    scene.step();
    EXPECT_FALSE(bug);
}

} // namespace
