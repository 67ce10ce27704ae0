/*
 * Steps a test world frame by frame to pin when the component removes its object: present one
 * frame before its time is up, gone the next.
 */
#include "enemies/DestroyItSelf.h"
#include "support/World.h"

#include <gtest/gtest.h>

using namespace mallard;

namespace {

TEST(DestroyItSelfTest, RemovesItsObjectThreeSecondsAfterItIsCreated) {
    test::World world;
    world.step(30);
    SceneObject& effect = world.object("HitEffect");
    effect.addComponent<DestroyItSelf>();
    const Ref<SceneObject> alive = &effect;
    // The object appears after 30 frames, at 0.5 s, so the default 3 s runs out at 3.5 s, not 3.0.
    world.stepUntil(3.5 - 1.0 / 60.0);
    EXPECT_TRUE(alive);
    world.step();
    EXPECT_FALSE(alive);
}

// A copy of a template counts from its own creation.
TEST(DestroyItSelfTest, ACopyCountsFromItsOwnCreation) {
    test::World world;
    SceneObject& original = world.object("Template");
    original.setActive(false);
    original.addComponent<DestroyItSelf>().Time = 1.0f;
    world.step(60);
    const Ref<SceneObject> copy = &world.engine().instantiate(original, {}, glm::quat(1, 0, 0, 0));
    copy->setActive(true);
    world.step(59);
    EXPECT_TRUE(copy);
    world.step();
    EXPECT_FALSE(copy);
}

} // namespace
