#include "companion/CharacterMotorMovement.h"
#include "companion/MateFlying.h"
#include "companion/PlayerFollow.h"
#include "companion/rotation.h"
#include "platform/anim/Animator.h"
#include "player/DuckWorld.h"

#include <gtest/gtest.h>

using namespace mallard;
using mallard::test::DuckWorld;

namespace {

// The mate standing on the floor with its gravity mover, its flight and a follower (following nobody) whose
// model carries the animator with the flight layer.
struct Mate {
    Mate() {
        body = &w.standing("Mate", "Ally");
        SceneObject& o = body->gameObject();
        motor = &o.addComponent<CharacterMotorMovement>();
        flying = &o.addComponent<MateFlying>();
        auto& follow = o.addComponent<PlayerFollow>();
        follow.mainModel = &DuckWorld::modelOf(*body);
        bools = &follow.mainModel->addComponent<Animator>();
        bools->parameters = {"flyingstart", "flyingend"};
        AnimatorState idle, fly;
        idle.name = "Idle";
        fly.name = "Fly";
        fly.layer = 1;
        bools->states = {idle, fly};
    }
    ~Mate() { MateFlying::Instance = {}; }
    float height() const { return body->transform().position().y; }

    DuckWorld w;
    CharacterController* body = nullptr;
    CharacterMotorMovement* motor = nullptr;
    MateFlying* flying = nullptr;
    Animator* bools = nullptr;
};

// Its vertical speed is never reset on the ground: after two seconds standing it is -40, and a take-off with
// gravity 0 keeps it, so the hop is undone within a few frames.
TEST(MateFlyingTest, TheMatesGatheredFallSpeedPullsItBackDownAfterATakeOff) {
    Mate m;
    m.w.step(120);
    EXPECT_NEAR(m.motor->moveDirection.y, -40.0f, 0.01f);
    EXPECT_TRUE(m.body->isGrounded());
    EXPECT_EQ(MateFlying::Instance.get(), m.flying);
    const float ground = m.height();
    ASSERT_TRUE(m.flying->call("mate_f_Flying"));
    EXPECT_NEAR(m.height() - ground, 2.0f, 1e-4f);
    EXPECT_EQ(m.motor->gravity, 0.0f);
    EXPECT_EQ(m.bools->layerWeight(1), 1.0f);
    EXPECT_TRUE(m.bools->getBool("flyingstart"));
    EXPECT_FALSE(m.bools->getBool("flyingend"));
    EXPECT_EQ(m.w.log().count("ma2e flying in fun"), 1);
    EXPECT_EQ(m.w.log().count("MateModel"), 1);
    m.w.step();
    EXPECT_NEAR(m.height() - ground, 2.0f - 40.0f / 60.0f, 1e-3f);
    m.w.step(3);
    EXPECT_TRUE(m.body->isGrounded());
    EXPECT_NEAR(m.motor->moveDirection.y, -40.0f, 0.01f) << "gravity 0 adds nothing";
}

TEST(MateFlyingTest, LandingOnTheGroundOrInTheAirSetsItsGravity) {
    for (const bool grounded : {true, false}) {
        Mate m;
        m.w.step();
        if (grounded)
            m.bools->setLayerWeight(1, 1.0f);
        else
            m.flying->mate_f_Flying();
        ASSERT_EQ(m.body->isGrounded(), grounded);
        m.flying->mate_f_FlyingOut();
        EXPECT_EQ(m.motor->gravity, grounded ? 20.0f : 100.0f);
        EXPECT_TRUE(m.bools->getBool("flyingend"));
        EXPECT_EQ(m.bools->layerWeight(1), grounded ? 0.0f : 1.0f);
        m.w.step();
        EXPECT_EQ(m.bools->getBool("flyingend"), !grounded) << "cleared on grounded frames";
    }
}

TEST(MateFlyingTest, ClimbAndDescendMoveAtItsSpeed) {
    Mate m;
    m.w.step();
    m.flying->mate_f_Flying();
    m.motor->moveDirection.y = 0.0f;
    m.flying->speed = 3.0f;
    const float before = m.height();
    m.flying->mate_f_FlyUp();
    EXPECT_NEAR(m.height() - before, 3.0f / 60.0f, 1e-5f);
    m.flying->mate_f_FlyDown();
    EXPECT_NEAR(m.height(), before, 1e-5f);
}

// Only the engine's own "Jump" lifts the mate, and only from the ground; the touch button of that name does not.
TEST(CharacterMotorMovementTest, TheEnginesJumpButtonGivesJumpSpeedOnTheGround) {
    using Device = ScriptedInputBackend::Device;
    for (const Device device : {Device::Engine, Device::Touch}) {
        Mate m;
        m.w.step(30);
        m.w.input().setButton("Jump", true, device);
        m.w.step();
        const bool jumped = device == Device::Engine;
        EXPECT_NEAR(m.motor->moveDirection.y, jumped ? 8.0f - 20.0f / 60.0f : -31.0f * 20.0f / 60.0f, 1e-3f);
        EXPECT_EQ(m.body->isGrounded(), !jumped);
    }
}

// Whole degrees per frame, not per second: the spin rate follows the frame rate.
TEST(RotationTest, ItTurnsTwoDegreesAFrameWhateverTheFrameRate) {
    for (const float fps : {60.0f, 30.0f}) {
        DuckWorld w(1.0f / fps);
        SceneObject& coin = w.object("Coin");
        coin.addComponent<rotation>();
        w.step(30);
        EXPECT_NEAR(coin.transform().eulerAngles().y, 60.0f, 1e-3f) << fps;
    }
}

} // namespace
