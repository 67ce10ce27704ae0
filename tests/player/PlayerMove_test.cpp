#include "DuckWorld.h"
#include "player/PlayerMove.h"

#include <gtest/gtest.h>

using namespace mallard;
using mallard::test::DuckWorld;

namespace {

// In the air the duck sinks gravity * dt each frame: a steady speed of gravity * dt units per second, so it sinks
// twice as fast at 30 frames per second as at 60.
TEST(PlayerMoveTest, InTheAirTheDuckSinksAtASpeedThatDependsOnTheFrameRate) {
    struct Case {
        float fps;
        float gravity;
        float sinkPerSecond;
    };
    for (const Case& c :
         {Case{60, 20, 20.0f / 60}, Case{30, 20, 20.0f / 30}, Case{60, 100, 100.0f / 60}, Case{60, 300, 5.0f}}) {
        DuckWorld w(1.0f / c.fps);
        CharacterController& duck = w.body("Duck", "Player", {0, 50, 0});
        auto& move = duck.gameObject().addComponent<PlayerMove>();
        move.gravity = c.gravity;
        w.step(); // the start frame moves too
        const float before = duck.transform().position().y;
        w.step(static_cast<int>(c.fps));
        EXPECT_NEAR(before - duck.transform().position().y, c.sinkPerSecond, 1e-3f) << c.fps << " fps, " << c.gravity;
        EXPECT_FLOAT_EQ(move.moveDirection.y, -c.gravity / c.fps);
        EXPECT_FALSE(duck.isGrounded());
    }
}

TEST(PlayerMoveTest, OnTheGroundTheWholeGravityPressesDownAndAHeldJumpDoesNotLift) {
    struct Case {
        float gravity;
        float jumpSpeed;
        bool lifts;
    };
    // 20 and the 300 that flight sets on the ground both outweigh the default jump; a jump above gravity lifts.
    for (const Case& c : {Case{20, 8, false}, Case{300, 8, false}, Case{20, 30, true}}) {
        DuckWorld w;
        CharacterController& duck = w.standing("Duck");
        auto& move = duck.gameObject().addComponent<PlayerMove>();
        move.gravity = c.gravity;
        move.jumpSpeed = c.jumpSpeed;
        w.step();
        EXPECT_EQ(move.moveDirection, glm::vec3(0, -c.gravity, 0)) << "no stick, no jump";
        const float standingY = duck.transform().position().y;
        w.input().setButton("Jump", true);
        w.step();
        EXPECT_FLOAT_EQ(move.moveDirection.y, c.jumpSpeed - c.gravity);
        EXPECT_EQ(duck.isGrounded(), !c.lifts) << c.gravity << " " << c.jumpSpeed;
        EXPECT_EQ(duck.transform().position().y > standingY + 1e-3f, c.lifts);
        if (c.lifts) {
            // Airborne, the held button is not read: only the sink of the air remains.
            w.step();
            EXPECT_FLOAT_EQ(move.moveDirection.y, -c.gravity * w.dt());
        }
    }
}

TEST(PlayerMoveTest, TheStickSteersAlongTheDucksOwnAxesOnTheGroundAndInTheAir) {
    for (const bool grounded : {true, false}) {
        DuckWorld w;
        CharacterController& duck = grounded ? w.standing("Duck") : w.body("Duck", "Player", {0, 50, 0});
        duck.transform().setEulerAngles({0, 90, 0}); // facing +x: its right is -z
        auto& move = duck.gameObject().addComponent<PlayerMove>();
        w.input().setAxis("Horizontal", 0.5f);
        w.input().setAxis("Vertical", 1.0f);
        w.step();
        EXPECT_NEAR(move.moveDirection.x, 6.0f, 1e-4f) << grounded;
        EXPECT_NEAR(move.moveDirection.z, -3.0f, 1e-4f) << grounded;
        const glm::vec3 before = duck.transform().position();
        w.step(60);
        EXPECT_NEAR(duck.transform().position().x - before.x, 6.0f, 0.01f) << grounded;
        EXPECT_NEAR(duck.transform().position().z - before.z, -3.0f, 0.01f) << grounded;
    }
}

TEST(PlayerMoveTest, AtTimeScaleZeroTheDuckDoesNotMove) {
    DuckWorld w;
    CharacterController& duck = w.body("Duck", "Player", {0, 50, 0});
    duck.gameObject().addComponent<PlayerMove>();
    w.input().setAxis("Vertical", 1.0f);
    w.step();
    w.engine().setTimeScale(0.0f);
    const glm::vec3 before = duck.transform().position();
    w.step(30);
    EXPECT_EQ(duck.transform().position(), before);
}

TEST(PlayerMoveTest, WithoutACharacterControllerItSaysSoOnce) {
    DuckWorld w;
    SceneObject& duck = w.object("Duck");
    duck.addComponent<PlayerMove>();
    w.step(3);
    EXPECT_EQ(w.log().count("PlayerMove on \"Duck\" needs a CharacterController on its object; the duck will not move"),
              1);
}

} // namespace
