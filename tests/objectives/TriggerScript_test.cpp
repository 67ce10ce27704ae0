#include "ObjectiveScene.h"
#include "level_flow/GameManager.h"
#include "objectives/TriggerScript.h"
#include "platform/render/ParticleSystem.h"
#include "platform/store/MemorySettingsStore.h"

#include <gtest/gtest.h>

using namespace mallard;
using mallard::test::ObjectiveScene;

namespace {

// A goal zone with its marker effect (and a child effect) inside the content of level 3, in play.
struct GoalZoneTest : ::testing::Test {
    void SetUp() override {
        goal = &scene.zone<TriggerScript>("Home", {4.0f, 0.0f, 0.0f});
        SceneObject& zone = goal->gameObject();
        zone.addComponent<ParticleSystem>();
        scene.engine().createObject("Sparkles", &zone).addComponent<ParticleSystem>();
        scene.startPlay();
    }
    GameManager& gm() { return scene.manager(); }
    ParticleSystem& marker(int i) {
        SceneObject& zone = goal->gameObject();
        return *(i == 0 ? zone : zone.child(0)).getComponent<ParticleSystem>();
    }

    ObjectiveScene scene{3};
    TriggerScript* goal = nullptr;
};

TEST_F(GoalZoneTest, ThePlayerEnteringWinsTheLevelAndTurnsTheZoneOff) {
    ASSERT_TRUE(gm().Joystick->activeSelf());
    ASSERT_TRUE(marker(0).isEmitting());
    scene.walkInto(goal->gameObject());
    EXPECT_FALSE(gm().Joystick->activeSelf());
    EXPECT_FALSE(gm().RCCCanvas->enabled());
    EXPECT_TRUE(gm().RCCCanvas->gameObject().activeSelf());
    EXPECT_FALSE(marker(0).isEmitting());
    EXPECT_FALSE(marker(1).isEmitting());
    EXPECT_FALSE(gm().MainCamera->gameObject().activeSelf()); // the success view took over
    EXPECT_TRUE(goal->gameObject().activeSelf());
    scene.step(240);
    EXPECT_TRUE(gm().SuccessBox->gameObject().activeSelf());
    EXPECT_EQ(scene.store().getInt("Level"), 4);
}

TEST_F(GoalZoneTest, TheMateEnteringDoesNothing) {
    scene.allyWalkInto(goal->gameObject());
    EXPECT_TRUE(gm().Joystick->activeSelf());
    EXPECT_TRUE(gm().RCCCanvas->enabled());
    EXPECT_TRUE(marker(0).isEmitting());
    scene.step(300);
    EXPECT_FALSE(gm().SuccessBox->gameObject().activeSelf());
    EXPECT_EQ(scene.store().getInt("Level"), 3);
}

// The sequence has no guard: a second entry 1 s later shows the success panel a second time, 4 s after it.
TEST_F(GoalZoneTest, EnteringTwiceWithinFiveSecondsSchedulesTheSuccessScreenTwice) {
    scene.walkInto(goal->gameObject());
    scene.step(29);
    scene.walkOut();
    scene.step(29);
    scene.walkInto(goal->gameObject()); // 1 s after the first entry
    scene.step(180);                    // 4 s after the first entry
    ASSERT_TRUE(gm().SuccessBox->gameObject().activeSelf());
    gm().SuccessBox->gameObject().setActive(false);
    scene.step(59);
    EXPECT_FALSE(gm().SuccessBox->gameObject().activeSelf());
    scene.step(); // 4 s after the second entry
    EXPECT_TRUE(gm().SuccessBox->gameObject().activeSelf());
}

TEST(LevelWonSequenceTest, WithoutAGameManagerSaysSoAndDoesNothing) {
    mallard::test::World world;
    auto& sequence = world.add<TriggerScript>("Goal");
    world.step();
    sequence.StayinParking();
    EXPECT_EQ(world.log().count("TriggerScript on \"Goal\" found no active GameManager"), 2);
}

} // namespace
