#include "enemies/DeathAnimSpeed.h"
#include "platform/anim/ClipPlayer.h"
#include "support/World.h"

#include <gtest/gtest.h>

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

} // namespace
