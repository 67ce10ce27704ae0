#include "enemies/DeathAnimSpeed.h"
#include "platform/anim/ClipPlayer.h"
#include "support/World.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace mallard;

namespace {

TEST(DeathAnimSpeedTest, SlowsTheDeathClipAndRemovesTheBodyAfterItsTime) {
    test::World world;
    // Built inactive, as a template copy is, so that its fields are set before it becomes enabled.
    SceneObject& body = world.object("DeadScorpion");
    body.setActive(false);
    auto& clips = body.addComponent<ClipPlayer>();
    clips.clip = {"Scorpion_die"};
    body.addComponent<DeathAnimSpeed>().destroytime = 2.0f;
    body.setActive(true);
    const Ref<SceneObject> alive = &body;
    ASSERT_NE(clips.state("Scorpion_die"), nullptr);
    EXPECT_FLOAT_EQ(clips.state("Scorpion_die")->speed, 0.3f);
    // The clip player's own setting starts the clip.
    EXPECT_TRUE(clips.isPlaying("Scorpion_die"));
    world.stepUntil(2.0 - 1.0 / 60.0);
    EXPECT_TRUE(alive);
    world.step();
    EXPECT_FALSE(alive);
}

// Shown again after a while hidden (enabled twice), the body slows its clip again, and the removal asked for on the
// first enabling still comes on time: a removal, unlike a routine, goes on while its object is inactive.
TEST(DeathAnimSpeedTest, EnabledTwiceItIsStillRemovedAtTheTimeOfItsFirstEnabling) {
    test::World world;
    SceneObject& body = world.object("DeadScorpion");
    body.setActive(false);
    auto& clips = body.addComponent<ClipPlayer>();
    clips.clip = {"Scorpion_die"};
    body.addComponent<DeathAnimSpeed>().destroytime = 2.0f;
    body.setActive(true);
    const Ref<SceneObject> alive = &body;
    world.stepUntil(0.5);
    body.setActive(false);
    world.stepUntil(1.0);
    body.setActive(true);
    EXPECT_FLOAT_EQ(clips.state("Scorpion_die")->speed, 0.3f);
    EXPECT_TRUE(clips.isPlaying("Scorpion_die"));
    world.stepUntil(2.0 - 1.0 / 60.0);
    EXPECT_TRUE(alive);
    world.step();
    EXPECT_FALSE(alive);
    EXPECT_EQ(world.log().errors(), std::vector<std::string>{});
}

} // namespace
