#include "FlightWorld.h"
#include "companion/PlayerFollow.h"
#include "platform/anim/Animator.h"
#include "platform/physics/BoxCollider.h"
#include "platform/ui/Button.h"
#include "player/PlayerFlyingBehaviour.h"
#include "player/PlayerMove.h"
#include "support/level/LevelScene.h"

#include <gtest/gtest.h>
#include <memory>

using namespace mallard;
using mallard::test::FlightWorld;

namespace {

bool shown(const Button& button) {
    return button.gameObject().activeSelf();
}

// The values and controls of flight, as a take-off writes them.
void expectFlying(FlightWorld& w) {
    EXPECT_EQ(w.move().gravity, 0.0f);
    EXPECT_EQ(w.move().speed, 4.0f);
    EXPECT_EQ(w.duck().getComponent<CreatureInputController>()->walkSpeed, 6.0f);
    EXPECT_EQ(w.animator().layerWeight(1), 1.0f);
    EXPECT_FALSE(w.animator().getBool("flyingend"));
    EXPECT_TRUE(w.animator().getBool("flyingstart"));
    EXPECT_TRUE(shown(w.flyOut()));
    EXPECT_FALSE(shown(w.flyIn()));
    EXPECT_TRUE(w.flyUp().activeSelf());
    EXPECT_TRUE(w.flyDown().activeSelf());
    EXPECT_FALSE(w.follow().enabled());
}

// The first frame stands the duck on the floor: the grounded landing values, every frame on the ground.
TEST(PlayerFlyingBehaviourTest, OnTheGroundEveryFrameAppliesTheLandingValues) {
    FlightWorld w;
    w.step();
    EXPECT_EQ(w.move().gravity, 300.0f);
    EXPECT_EQ(w.duck().getComponent<CreatureInputController>()->walkSpeed, 4.0f);
    EXPECT_EQ(w.move().speed, 6.0f) << "a landing leaves the mover's speed alone";
    EXPECT_EQ(w.animator().layerWeight(1), 0.0f);
    EXPECT_FALSE(w.animator().getBool("flyingend")) << "set at the landing, cleared at the end of the frame";
    EXPECT_TRUE(shown(w.flyIn()));
    EXPECT_FALSE(shown(w.flyOut()));
    EXPECT_TRUE(w.follow().enabled());
}

TEST(PlayerFlyingBehaviourTest, TakeOffHopsTwoUnitsThenHoldsItsHeightAndFliesAtFour) {
    FlightWorld w;
    w.step();
    const float ground = w.height();
    ASSERT_TRUE(w.flight().call("f_Flying"));
    EXPECT_NEAR(w.height() - ground, 2.0f, 1e-4f);
    expectFlying(w);
    w.input().setAxis("Vertical", 1.0f);
    const glm::vec3 before = w.duck().transform().position();
    w.step(60);
    expectFlying(w);
    EXPECT_NEAR(w.height(), before.y, 1e-4f) << "gravity 0 keeps the duck at its height";
    EXPECT_NEAR(w.duck().transform().position().z - before.z, 4.0f, 1e-3f);
    EXPECT_TRUE(w.log().errors().empty()) << ::testing::PrintToString(w.log().errors());
}

// Climb, descend or both on the held buttons: speed 1 unit per second, both in one frame cancel out.
TEST(PlayerFlyingBehaviourTest, HeldButtonsClimbAndDescendAtItsSpeed) {
    struct Case {
        bool up;
        bool down;
        float rise;
    };
    for (const Case& c : {Case{true, false, 1.0f}, Case{false, true, -1.0f}, Case{true, true, 0.0f}}) {
        FlightWorld w;
        w.step();
        w.flight().f_Flying();
        const float before = w.height();
        w.input().setButton("FlyUPButton", c.up);
        w.input().setButton("FlyDownButton", c.down);
        w.step();
        EXPECT_NEAR(w.height() - before, c.rise / 60.0f, 1e-4f) << c.up << c.down;
        w.step(59);
        EXPECT_NEAR(w.height() - before, c.rise, 1e-3f) << c.up << c.down;
        EXPECT_EQ(w.move().gravity, 0.0f) << "still flying";
    }
}

// The grounded test follows the descent: the duck lands in the frame the descent reaches the floor.
TEST(PlayerFlyingBehaviourTest, DescendingIntoTheGroundLandsInThatFrame) {
    FlightWorld w;
    w.step();
    w.flight().f_Flying();
    w.flight().speed = 150.0f; // 2.5 units in one frame, more than the hop
    w.input().setButton("FlyDownButton", true);
    w.step();
    EXPECT_TRUE(w.duck().isGrounded());
    EXPECT_EQ(w.move().gravity, 300.0f);
    EXPECT_EQ(w.animator().layerWeight(1), 0.0f);
    EXPECT_TRUE(shown(w.flyIn()));
    EXPECT_FALSE(w.flyDown().activeSelf());
    EXPECT_TRUE(w.follow().enabled());
}

// A landing ordered in the air gives back the take-off button and the mate's following at once; the duck sinks
// 100 * dt^2 per frame with the flight layer still weighted and "flyingend" up, until a grounded frame ends it.
TEST(PlayerFlyingBehaviourTest, ALandingOrderedInTheAirSinksAndCompletesOnTheGround) {
    FlightWorld w;
    w.step();
    w.flight().f_Flying();
    w.flight().f_FlyingOut();
    EXPECT_EQ(w.move().gravity, 100.0f);
    EXPECT_EQ(w.duck().getComponent<CreatureInputController>()->walkSpeed, 4.0f);
    EXPECT_EQ(w.move().speed, 4.0f);
    EXPECT_TRUE(shown(w.flyIn()));
    EXPECT_FALSE(shown(w.flyOut()));
    EXPECT_FALSE(w.flyUp().activeSelf());
    EXPECT_FALSE(w.flyDown().activeSelf());
    EXPECT_TRUE(w.follow().enabled());
    EXPECT_EQ(w.animator().layerWeight(1), 1.0f);
    const float before = w.height();
    w.step();
    EXPECT_NEAR(before - w.height(), 100.0f / 3600.0f, 1e-5f);
    EXPECT_TRUE(w.animator().getBool("flyingend"));
    EXPECT_EQ(w.animator().layerWeight(1), 1.0f);
    int frames = 1;
    while (!w.duck().isGrounded() && frames < 200) {
        w.step();
        ++frames;
    }
    EXPECT_NEAR(frames, 2.0f / (100.0f / 3600.0f), 2.0f) << "about 1.67 units per second";
    EXPECT_EQ(w.move().gravity, 300.0f);
    EXPECT_EQ(w.animator().layerWeight(1), 0.0f);
    EXPECT_FALSE(w.animator().getBool("flyingend"));
}

// The hop is one controller move: under a low ceiling it stops there, and the duck flies on below it.
TEST(PlayerFlyingBehaviourTest, TakeOffUnderAnObstacleStopsAtIt) {
    FlightWorld w;
    w.box("Ceiling", {0.0f, 2.35f, 0.0f}, {4.0f, 0.5f, 4.0f}); // its underside 0.45 above the duck's head
    w.step();
    const float ground = w.height();
    w.flight().f_Flying();
    EXPECT_NEAR(w.height() - ground, 0.45f, 0.05f);
    EXPECT_TRUE(has(w.duck().collisionFlags(), CollisionFlags::Above));
    w.step(10);
    EXPECT_EQ(w.move().gravity, 0.0f) << "not grounded, so the take-off stands";
}

// With the mate's object inactive, neither take-off nor landing touches its follower.
TEST(PlayerFlyingBehaviourTest, AnInactiveMatesFollowerIsLeftAlone) {
    for (const bool enabled : {true, false}) {
        FlightWorld w;
        w.step();
        w.mate().setActive(false);
        w.follow().setEnabled(enabled);
        w.flight().f_Flying();
        EXPECT_EQ(w.follow().enabled(), enabled);
        w.flight().f_FlyingOut();
        EXPECT_EQ(w.follow().enabled(), enabled);
        w.step(3);
        EXPECT_EQ(w.follow().enabled(), enabled);
    }
}

TEST(PlayerFlyingBehaviourTest, FlyOutSingleSetsWalkingAndMoverSpeedToFour) {
    FlightWorld w;
    w.step();
    w.duck().getComponent<CreatureInputController>()->walkSpeed = 9.0f;
    w.flight().FlyOutSingle();
    EXPECT_EQ(w.duck().getComponent<CreatureInputController>()->walkSpeed, 4.0f);
    EXPECT_EQ(w.move().speed, 4.0f);
}

} // namespace

namespace {

// Levels 2 and 3 of the level scene, with a real duck body on a floor and the flight controls shown: where the
// level table takes flight away, nothing of flight runs however long the duck stands or the buttons are held.
TEST(PlayerFlyingBehaviourTest, DisabledByTheLevelTableItTouchesNothing) {
    struct Case {
        int level;
        bool flight;
    };
    for (const Case& c : {Case{2, false}, Case{3, true}}) {
        mallard::test::LevelScene scene;
        scene.storeLevel(c.level);
        SceneObject& floor = scene.object("Floor");
        floor.transform().localPosition = {0.0f, -0.5f, 0.0f};
        floor.addComponent<BoxCollider>().size = {400.0f, 1.0f, 400.0f};
        SceneObject& player = scene.find("Player");
        player.addComponent<CharacterController>();
        auto& move = player.addComponent<PlayerMove>();
        auto& flight = *player.getComponent<PlayerFlyingBehaviour>();
        for (SceneObject* control : {&flight.FlyOut->gameObject(), flight.FlyUp.get(), flight.FlyDown.get()})
            control->setActive(true);
        scene.startPlay();
        scene.input().setButton("FlyUPButton", true);
        scene.step(30);
        EXPECT_EQ(flight.enabled(), c.flight) << c.level;
        EXPECT_EQ(move.gravity, c.flight ? 300.0f : 20.0f) << c.level;
        EXPECT_EQ(flight.FlyOut->gameObject().activeSelf(), !c.flight) << c.level;
        EXPECT_EQ(flight.FlyUp->activeSelf(), !c.flight) << c.level;
        EXPECT_EQ(flight.FlyIn->gameObject().activeSelf(), c.flight) << c.level;
    }
}

} // namespace
