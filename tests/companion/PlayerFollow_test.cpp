#include "companion/PlayerFollow.h"
#include "platform/anim/Animator.h"
#include "platform/anim/ClipPlayer.h"
#include "player/FlightWorld.h"
#include "player/PlayerController.h"
#include "player/PlayerFlyingBehaviour.h"
#include "player/PlayerMove.h"
#include "player/SetField.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

using namespace mallard;
using mallard::test::FlightWorld;

namespace {

// The duck on the floor at the origin and its mate, placed relative to it, following.
struct Follow {
    explicit Follow(const glm::vec3& offset, bool animatorMode = false) {
        w.mate().transform().setPosition(duck() + offset);
        if (!animatorMode) return;
        mallard::test::setField(w.follow(), "b_Animator", true);
        auto& bools = w.follow().mainModel->addComponent<Animator>();
        bools.parameters = {"run", "swiming", "flyingstart", "flyingend"};
    }
    glm::vec3 duck() { return w.duck().transform().position(); }
    glm::vec3 mate() { return w.mate().transform().position(); }
    Animator& bools() { return *w.follow().mainModel->getComponent<Animator>(); }
    ClipPlayer& clips() { return *w.follow().mainModel->getComponent<ClipPlayer>(); }

    FlightWorld w;
};

// Left at 0, the catch-up distance makes the first frame jump the mate to (2, 0, 4) from the duck in world axes,
// 4.47 units away whatever the duck faces; the next jump needs 50 units.
TEST(PlayerFollowTest, TheFirstFrameJumpsBesideTheDuckWhateverItFaces) {
    for (const float yaw : {0.0f, 90.0f, 200.0f}) {
        Follow f({-7.0f, 0.0f, -3.0f});
        f.w.follow().DetectDistance = 0.0f;
        f.w.duck().transform().setEulerAngles({0, yaw, 0});
        f.w.move().speed = 0.0f; // the copied speed: the mate stays where the jump put it
        f.w.step();
        EXPECT_EQ(f.w.follow().DetectDistance, 50.0f) << yaw;
        const glm::vec3 offset = f.mate() - f.duck();
        EXPECT_NEAR(offset.x, 2.0f, 1e-4f) << yaw;
        EXPECT_NEAR(offset.y, 0.0f, 1e-4f) << yaw;
        EXPECT_NEAR(offset.z, 4.0f, 1e-4f) << yaw;
        EXPECT_NEAR(glm::length(offset), 4.47f, 0.005f) << yaw;
        f.w.step(10);
        EXPECT_EQ(f.w.follow().DetectDistance, 50.0f) << "no second jump at 4.47";
    }
}

TEST(PlayerFollowTest, AtTheCatchUpDistanceItJumpsAndJustShortOfItItWalks) {
    struct Case {
        float behind;
        bool jumps;
    };
    for (const Case& c : {Case{10.0f, true}, Case{9.9f, false}}) {
        Follow f({0.0f, 0.0f, -c.behind});
        f.w.follow().DetectDistance = 10.0f;
        f.w.step();
        EXPECT_EQ(f.w.follow().DetectDistance, c.jumps ? 60.0f : 10.0f) << c.behind;
        EXPECT_EQ(f.mate().x > 1.0f, c.jumps) << c.behind;
    }
}

// Closer than MinDist it only turns to the duck: idle in clip mode; "run" false and "swiming" after the water's
// flag in animator mode.
TEST(PlayerFollowTest, WithinMinDistItOnlyTurnsToTheDuck) {
    for (const bool animatorMode : {false, true}) {
        for (const bool swim : {false, true}) {
            Follow f({1.5f, 0.0f, 0.0f}, animatorMode);
            f.w.water().Swim = swim;
            f.w.step();
            const glm::vec3 at = f.mate();
            f.w.step(10);
            EXPECT_EQ(f.mate(), at) << animatorMode << swim;
            EXPECT_NEAR(f.w.mate().transform().forward().x, -1.0f, 1e-4f) << animatorMode << swim;
            if (animatorMode) {
                EXPECT_FALSE(f.bools().getBool("run")) << swim;
                EXPECT_EQ(f.bools().getBool("swiming"), swim);
            } else {
                EXPECT_EQ(f.clips().state("idle")->targetWeight, 1.0f) << swim;
                EXPECT_FALSE(f.clips().isPlaying("run")) << swim;
            }
        }
    }
}

// MinDist (2) away it is no longer within it: it walks, and plays the run clip outright rather than fading to it.
TEST(PlayerFollowTest, FromExactlyMinDistItWalksPlayingTheRunClip) {
    struct Case {
        float away;
        bool walks;
    };
    for (const Case& c : {Case{1.99f, false}, Case{2.0f, true}, Case{3.0f, true}}) {
        Follow f({0.0f, 0.0f, c.away});
        f.w.step();
        EXPECT_EQ(f.mate().z < f.duck().z + c.away, c.walks) << c.away;
        EXPECT_EQ(f.clips().requests().count(AnimRequestKind::Play, "run"), c.walks ? 1 : 0) << c.away;
        EXPECT_EQ(f.clips().requests().count(AnimRequestKind::CrossFade, "run"), 0) << c.away;
    }
}

// It moves at the duck's own speed, copied every frame it moves: 6 on the ground, 4 for good after a flight.
TEST(PlayerFollowTest, ItCopiesTheDucksSpeedSoAfterAFlightItFollowsAtFour) {
    Follow f({0.0f, 0.0f, 20.0f});
    f.w.follow().DetectDistance = 100.0f;
    f.w.step();
    float before = f.mate().z;
    f.w.step(60);
    EXPECT_NEAR(before - f.mate().z, 6.0f, 1e-3f);
    EXPECT_TRUE(f.clips().isPlaying("run"));
    f.w.flight().f_Flying();
    EXPECT_FALSE(f.w.follow().enabled());
    before = f.mate().z;
    f.w.step(30);
    EXPECT_EQ(f.mate().z, before) << "switched off while the duck flies";
    f.w.flight().f_FlyingOut();
    f.w.step();
    before = f.mate().z;
    f.w.step(60);
    EXPECT_NEAR(before - f.mate().z, 4.0f, 1e-3f);
    EXPECT_EQ(f.w.follow().MoveSpeed, 4.0f);
}

// The swimming flag is the water's, shared: up, the follower swims on dry land.
TEST(PlayerFollowTest, ItSwimsWheneverTheSharedFlagIsUp) {
    for (const bool swim : {false, true}) {
        Follow f({0.0f, 0.0f, 10.0f}, true);
        f.w.follow().DetectDistance = 100.0f;
        f.w.water().Swim = swim;
        f.w.step(5);
        EXPECT_EQ(f.bools().getBool("run"), !swim);
        EXPECT_EQ(f.bools().getBool("swiming"), swim);
    }
}

// Above the duck it keeps its own height as it moves, but tilts to face the duck.
TEST(PlayerFollowTest, AFollowerAboveKeepsItsHeightAndTiltsToFaceTheDuck) {
    Follow f({0.0f, 5.0f, 10.0f});
    f.w.follow().DetectDistance = 100.0f;
    const float height = f.mate().y;
    f.w.step(60);
    EXPECT_EQ(f.mate().y, height);
    EXPECT_LT(f.mate().z - f.duck().z, 10.0f - 5.0f);
    const glm::vec3 towards = glm::normalize(f.duck() - f.mate());
    EXPECT_NEAR(glm::dot(f.w.mate().transform().forward(), towards), 1.0f, 1e-4f);
    EXPECT_LT(f.w.mate().transform().forward().y, -0.4f);
}

TEST(PlayerFollowTest, WithoutAPlayerItDoesNothing) {
    Follow f({0.0f, 0.0f, 10.0f});
    f.w.engine().destroy(f.w.duck().gameObject());
    f.w.step(); // gone at the end of this frame
    const glm::vec3 at = f.mate();
    f.w.step(10);
    EXPECT_EQ(f.mate(), at);
    EXPECT_TRUE(f.w.log().errors().empty()) << ::testing::PrintToString(f.w.log().errors());
}

} // namespace
