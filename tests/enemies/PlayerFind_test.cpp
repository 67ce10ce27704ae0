#include "enemies/EnemyAnimations.h"
#include "enemies/EnemyAttack.h"
#include "enemies/EnemyScene.h"
#include "enemies/PlayerFind.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "player/PlayerHealthBehaviour.h"
#include "support/PhysicsTestWorld.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mallard;

namespace {

enum class Backend { Clips, Animator };

AnimatorState stateNamed(std::string name) {
    AnimatorState state;
    state.name = std::move(name);
    return state;
}

std::string nameOf(const testing::TestParamInfo<Backend>& info) {
    return info.param == Backend::Clips ? "Clips" : "Animator";
}

// An enemy at the origin facing +z with its chase, attack and the model of the chosen back end, and a bare target
// (no collider: the attack ray meets nothing).
struct Chase {
    Chase(Backend backend, const glm::vec3& targetPosition) : usesAnimator(backend == Backend::Animator) {
        SceneObject& enemy = world.object("Bug");
        enemy.tag = "Enemy";
        SceneObject& model = world.object("BugModel", &enemy);
        if (usesAnimator) {
            animator = &model.addComponent<Animator>();
            animator->parameters = {"walk"};
            animator->states = {stateNamed("Idle"), stateNamed("IdleFlapWings")};
        } else {
            clips = &model.addComponent<ClipPlayer>();
            clips->playAutomatically = false;
            clips->clips = {{"idle"}, {"run"}, {"attack"}};
            auto& animations = enemy.addComponent<EnemyAnimations>();
            animations.idle = {"idle"};
            animations.run = {"run"};
            animations.attack = {"attack"};
        }
        attack = &enemy.addComponent<EnemyAttack>();
        attack->mainModel = &model;
        attack->b_animator = usesAnimator;
        find = &enemy.addComponent<PlayerFind>();
        find->b_Animator = usesAnimator;
        find->mainModel = &model;
        target = &world.object("Duck");
        target->transform().localPosition = targetPosition;
        find->Player = target;
    }

    glm::vec3 position() const { return find->transform().position(); }
    // "walk" is set (animator) or the run clip is fading in (clips).
    bool running() const {
        if (usesAnimator) return animator->getBool("walk");
        const ClipState* run = clips->state("run");
        return run->playing && run->targetWeight == 1.0f;
    }

    test::PhysicsTestWorld world;
    bool usesAnimator;
    Animator* animator = nullptr;
    ClipPlayer* clips = nullptr;
    EnemyAttack* attack = nullptr;
    PlayerFind* find = nullptr;
    SceneObject* target = nullptr;
};

class PlayerFindTest : public testing::TestWithParam<Backend> {};

// One frame at 60 fps with MoveSpeed 1 moves the enemy 1/60 toward a target on the +x axis.
TEST_P(PlayerFindTest, DistanceBandsDecideBetweenStandingChasingAndAttacking) {
    struct Case {
        const char* name;
        int32_t detect, maxDist;
        float targetX;
        int32_t detectAfterStart;
        bool chases, attacks;
    };
    const Case cases[] = {
        {"the defaults chase at 12", 0, 10, 12.0f, 12, true, false},
        {"the defaults ignore 12.01", 0, 10, 12.01f, 12, false, false},
        {"DetectDistance equal to MaxDist stays", 10, 10, 10.5f, 10, false, false},
        {"a raised DetectDistance stays", 20, 10, 19.0f, 20, true, false},
        {"exactly at DetectDistance", 15, 10, 15.0f, 15, true, false},
        {"inside the band", 0, 10, 5.0f, 12, true, false},
        {"exactly at MinDist", 0, 10, 2.0f, 12, false, true},
    };
    for (const Case& c : cases) {
        Chase chase(GetParam(), {c.targetX, 0.0f, 0.0f});
        chase.find->DetectDistance = c.detect;
        chase.find->MaxDist = c.maxDist;
        chase.attack->attackwait = 5.0f;
        chase.world.step();
        EXPECT_EQ(chase.find->DetectDistance, c.detectAfterStart) << c.name;
        const float moved = chase.position().x;
        EXPECT_NEAR(moved, c.chases ? 1.0f / 60.0f : 0.0f, 1e-6f) << c.name;
        EXPECT_EQ(chase.running(), c.chases) << c.name;
        EXPECT_NEAR(chase.find->timer, c.attacks ? 1.0f / 60.0f : 0.0f, 1e-6f) << c.name;
        // Inside the detection distance the enemy turns to face its target, in every band; outside it, not.
        const glm::vec3 facing = c.chases || c.attacks ? glm::vec3(1, 0, 0) : glm::vec3(0, 0, 1);
        EXPECT_NEAR(glm::dot(chase.find->transform().forward(), facing), 1.0f, 1e-5f) << c.name;
    }
}

// At exactly the detection distance the standing animation is asked for first, then the chase's in the same frame.
TEST_P(PlayerFindTest, AtExactlyDetectDistanceTheStillAnimationIsAskedForBeforeTheChase) {
    for (const float x : {12.0f, 11.0f}) {
        Chase chase(GetParam(), {x, 0.0f, 0.0f});
        if (chase.usesAnimator) chase.animator->setBool("walk", true);
        chase.world.step();
        EXPECT_TRUE(chase.running()) << x;
        if (!chase.usesAnimator) {
            EXPECT_EQ(chase.clips->isPlaying("idle"), x == 12.0f) << x;
        } else {
            int cleared = 0;
            for (const AnimRequest& r : chase.animator->requests().entries())
                cleared += r.kind == AnimRequestKind::SetBool && r.name == "walk" && r.value == 0.0f ? 1 : 0;
            EXPECT_EQ(cleared, x == 12.0f ? 1 : 0) << x;
        }
    }
}

// The enemy is started on the frame an attack's time has passed: with attackwait 2 at 60 fps the first attack
// starts on frame 121 (the first past 2 s inside the distance), the next 121 frames after each start.
TEST_P(PlayerFindTest, AttacksOnTheFirstFramePastAttackwaitAndAgainAfterEachStart) {
    Chase chase(GetParam(), {0.0f, 0.0f, 1.5f});
    chase.attack->attackwait = 2.0f;
    std::vector<int> starts;
    for (int frame = 1; frame <= 400; ++frame) {
        chase.world.step();
        if (chase.find->timer == 0.0f) starts.push_back(frame);
    }
    EXPECT_EQ(starts, (std::vector<int>{121, 242, 363}));
    EXPECT_EQ(chase.position(), glm::vec3(0.0f));
    if (chase.usesAnimator) {
        // The hit is a delayed call, one second after the start; the animation is the attack's own.
        EXPECT_TRUE(chase.attack->isInvoking("f_Attack"));
        EXPECT_FALSE(chase.animator->getBool("walk"));
        EXPECT_EQ(chase.animator->currentState(), "IdleFlapWings");
    } else {
        EXPECT_FALSE(chase.attack->isInvoking("f_Attack"));
        EXPECT_TRUE(chase.clips->state("attack")->playing);
    }
}

// Leaving the attack distance keeps the time spent in it: coming back attacks as soon as the total passes.
TEST_P(PlayerFindTest, LeavingTheAttackDistanceKeepsTheTimer) {
    Chase chase(GetParam(), {0.0f, 0.0f, 1.5f});
    chase.attack->attackwait = 2.0f;
    chase.world.step(60);
    chase.target->transform().localPosition = {0.0f, 0.0f, 50.0f};
    chase.world.step(60);
    EXPECT_NEAR(chase.find->timer, 1.0f, 1e-4f);
    chase.target->transform().localPosition = {0.0f, 0.0f, 1.5f};
    chase.world.step(60);
    EXPECT_GT(chase.find->timer, 0.99f);
    chase.world.step(2);
    EXPECT_LT(chase.find->timer, 0.02f);
}

TEST_P(PlayerFindTest, ATargetAboveMakesTheEnemyTiltAndClimbTowardIt) {
    Chase chase(GetParam(), {0.0f, 6.0f, 8.0f});
    chase.find->MoveSpeed = 3;
    chase.world.step(60);
    const glm::vec3 toTarget = glm::normalize(glm::vec3(0.0f, 6.0f, 8.0f));
    EXPECT_NEAR(glm::dot(chase.find->transform().forward(), toTarget), 1.0f, 1e-4f);
    EXPECT_NEAR(chase.position().y, 3.0f * 0.6f, 1e-3f);
    EXPECT_NEAR(chase.position().z, 3.0f * 0.8f, 1e-3f);
    EXPECT_TRUE(chase.running());
}

// A destroyed target stops the enemy where it is and leaves its animation as it was.
TEST_P(PlayerFindTest, ADestroyedTargetStopsTheEnemyAndLeavesItsAnimation) {
    Chase chase(GetParam(), {0.0f, 0.0f, 8.0f});
    chase.world.step(30);
    ASSERT_TRUE(chase.running());
    chase.world.engine().destroy(*chase.target);
    chase.world.step(); // the target goes at the end of this frame
    const glm::vec3 stopped = chase.position();
    chase.world.step(30);
    EXPECT_EQ(chase.position(), stopped);
    EXPECT_TRUE(chase.running());
    EXPECT_FALSE(chase.find->Player);
}

TEST(PlayerFindClipsTest, AChaseRunsAtDoubleSpeedWhenAsked) {
    Chase chase(Backend::Clips, {0.0f, 0.0f, 8.0f});
    chase.find->AnimSpped = true;
    chase.world.step();
    EXPECT_FLOAT_EQ(chase.clips->state("run")->speed, 2.0f);
}

} // namespace

namespace {

// The whole fight among real colliders: the enemy walks up to the duck, and its attack lands at once on the clip
// player, a second after it starts on the animator.
TEST_P(PlayerFindTest, AnEnemyWalksUpToTheDuckAndItsAttackLands) {
    test::EnemyScene scene;
    auto enemy = scene.enemy("Bug", {0.0f, 0.0f, 0.0f});
    // Level with the enemy, so that it walks flat; tall enough for the raised ray.
    auto& duck = scene.target("Player", {0.0f, 0.0f, 4.0f}, {0.4f, 1.2f, 0.4f});
    const bool usesAnimator = GetParam() == Backend::Animator;
    SceneObject& model = *enemy.attack->mainModel;
    if (usesAnimator) {
        auto& animator = model.addComponent<Animator>();
        animator.parameters = {"walk"};
        animator.states = {stateNamed("Idle"), stateNamed("IdleFlapWings")};
    }
    enemy.attack->b_animator = usesAnimator;
    enemy.attack->attackwait = 0.5f;
    auto& find = enemy.object->addComponent<PlayerFind>();
    find.b_Animator = usesAnimator;
    find.Player = &duck.gameObject();
    find.mainModel = &model;
    find.MoveSpeed = 3;
    find.MinDist = 1;
    int started = 0, landed = 0;
    for (int frame = 1; frame <= 240 && !landed; ++frame) {
        const float before = find.timer;
        scene.step();
        if (!started && find.timer < before) started = frame;
        if (duck.health < 100.0f) landed = frame;
    }
    ASSERT_GT(started, 0);
    EXPECT_EQ(landed - started, usesAnimator ? 60 : 0);
    EXPECT_FLOAT_EQ(duck.health, 90.0f);
    EXPECT_EQ(scene.sounds("enemy_attack"), 1);
    EXPECT_LE(glm::distance(find.transform().position(), duck.transform().position()), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(BothBackends, PlayerFindTest, testing::Values(Backend::Clips, Backend::Animator), nameOf);

} // namespace
