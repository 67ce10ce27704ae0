#include "enemies/DeathAnimSpeed.h"
#include "platform/anim/ClipPlayer.h"
#include "support/World.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mallard;

namespace {

// A dead scorpion that removes itself 2 s after it is enabled. Built inactive, as a template copy is, so that its
// fields are set before it becomes enabled.
struct DeadBody {
    DeadBody() {
        body.setActive(false);
        clips.clip = {"Scorpion_die"};
        body.addComponent<DeathAnimSpeed>().destroytime = 2.0f;
        body.setActive(true);
    }
    // Still there a frame before 2 s, gone at 2 s.
    void expectRemovedAtTwoSeconds() {
        const Ref<SceneObject> alive = &body;
        world.stepUntil(2.0 - 1.0 / 60.0);
        EXPECT_TRUE(alive);
        world.step();
        EXPECT_FALSE(alive);
    }

    test::World world;
    SceneObject& body = world.object("DeadScorpion");
    ClipPlayer& clips = body.addComponent<ClipPlayer>();
};

TEST(DeathAnimSpeedTest, SlowsTheDeathClipAndRemovesTheBodyAfterItsTime) {
    DeadBody dead;
    ASSERT_NE(dead.clips.state("Scorpion_die"), nullptr);
    EXPECT_FLOAT_EQ(dead.clips.state("Scorpion_die")->speed, 0.3f);
    // The clip player's own setting starts the clip.
    EXPECT_TRUE(dead.clips.isPlaying("Scorpion_die"));
    dead.expectRemovedAtTwoSeconds();
}

// Shown again after a while hidden (enabled twice), the body keeps its slow clip, and the removal asked for on the
// first enabling still comes on time: a removal, unlike a routine, goes on while its object is inactive.
TEST(DeathAnimSpeedTest, EnabledTwiceItIsStillRemovedAtTheTimeOfItsFirstEnabling) {
    DeadBody dead;
    dead.world.stepUntil(0.5);
    dead.body.setActive(false);
    dead.world.stepUntil(1.0);
    dead.body.setActive(true);
    EXPECT_FLOAT_EQ(dead.clips.state("Scorpion_die")->speed, 0.3f);
    EXPECT_TRUE(dead.clips.isPlaying("Scorpion_die"));
    dead.expectRemovedAtTwoSeconds();
    EXPECT_EQ(dead.world.log().errors(), std::vector<std::string>{});
}

} // namespace
