#include "DuckWorld.h"
#include "level_flow/GameManager.h"
#include "platform/anim/ClipPlayer.h"
#include "platform/input/ScriptedInputBackend.h"
#include "player/PlayerAnimationC.h"
#include "player/PlayerController.h"
#include "support/level/LevelScene.h"

#include <gtest/gtest.h>

using namespace mallard;
using mallard::test::DuckWorld;
using mallard::test::LevelScene;

namespace {

// A pond: a trigger volume around the origin carrying the PlayerController, with the duck and an ally outside.
struct Pond : DuckWorld {
    Pond() {
        BoxCollider& volume = box("Water", {0, 1, 0}, {4, 2, 4});
        volume.isTrigger = true;
        refresh(volume);
        water = &volume.gameObject().addComponent<PlayerController>();
        water->Player = &player.gameObject();
        water->GameManage = &object("Manager");
        PlayerController::Instance = {};
        step(); // everything starts
    }
    // Moves a body by the controller into the water or out of it, and steps one physics step.
    void moveTo(CharacterController& body, const glm::vec3& at) {
        body.move(at - body.transform().position());
        step();
    }

    CharacterController& player = body("Duck", "Player", {10, 1, 0});
    CharacterController& ally = body("Mate", "Ally", {-10, 1, 0});
    PlayerController* water = nullptr;
};

TEST(PlayerControllerTest, TheLastOneStartedIsTheInstance) {
    Pond pond;
    EXPECT_EQ(PlayerController::Instance.get(), pond.water);
    auto& second = pond.object("OtherWater").addComponent<PlayerController>();
    pond.step();
    EXPECT_EQ(PlayerController::Instance.get(), &second);
}

// Swim follows the last report: a body leaving drops it even while another stays, until the next step's stay.
TEST(PlayerControllerTest, SwimWithTwoBodiesOneLeaving) {
    Pond pond;
    pond.moveTo(pond.player, {0.5f, 1, 0});
    EXPECT_FALSE(pond.water->Swim) << "entering is not staying";
    pond.moveTo(pond.ally, {-0.5f, 1, 0});
    EXPECT_TRUE(pond.water->Swim);
    EXPECT_EQ(pond.log().count("In Stay Condition"), 1) << "the duck stays; the mate has only entered";
    pond.step();
    EXPECT_EQ(pond.log().count("In Stay Condition"), 3);

    // The mate's body comes after the duck's, so its exit is the step's last word.
    pond.log().clear();
    pond.moveTo(pond.ally, {-10, 1, 0});
    EXPECT_FALSE(pond.water->Swim);
    EXPECT_EQ(pond.log().texts(), (std::vector<std::string>{"In Stay Condition", "In Exit Condition"}));
    pond.step();
    EXPECT_TRUE(pond.water->Swim);

    pond.moveTo(pond.player, {10, 1, 0});
    EXPECT_FALSE(pond.water->Swim);
    pond.step();
    EXPECT_FALSE(pond.water->Swim) << "nobody left in the water";
}

TEST(PlayerControllerTest, AnAllyInTheWaterHoldsThePlayersModelAtWaterHeight) {
    Pond pond;
    SceneObject& duckModel = DuckWorld::modelOf(pond.player);
    SceneObject& mateModel = DuckWorld::modelOf(pond.ally);
    duckModel.transform().setPosition({10.25f, 3, -0.5f});
    pond.moveTo(pond.ally, {0, 1, 0});
    EXPECT_EQ(duckModel.transform().position(), glm::vec3(10.25f, 3, -0.5f)) << "not on entry";
    pond.step();
    EXPECT_EQ(duckModel.transform().position(), glm::vec3(10.25f, PlayerController::kSwimModelHeight, -0.5f));
    EXPECT_NEAR(mateModel.transform().position().y, 1.0f, 1e-4f) << "the ally's own model stays where it is";
    // Every step while the contact lasts, whatever moved it in between.
    duckModel.transform().setPosition({4, 7, 2});
    pond.step();
    EXPECT_EQ(duckModel.transform().position(), glm::vec3(4, PlayerController::kSwimModelHeight, 2));
}

TEST(PlayerControllerTest, OtherTagsInTheWaterChangeNothing) {
    Pond pond;
    CharacterController& fish = pond.body("Fish", "Enemy", {0, 1, 0});
    pond.step(3);
    pond.moveTo(fish, {10, 1, 10});
    EXPECT_FALSE(pond.water->Swim);
    EXPECT_EQ(DuckWorld::modelOf(pond.player).transform().position().y, 1.0f);
    EXPECT_FALSE(pond.log().contains("In Stay Condition"));
    EXPECT_FALSE(pond.log().contains("In Exit Condition"));
}

// The level scene with a PlayerController on the duck beside its animation, far from any checkpoint. The
// animation is switched off: the feed action only reads its clips, and locomotion is not under test here.
struct Feeding {
    Feeding() {
        scene.storeLevel(2);
        SceneObject& duck = scene.find("Player");
        SceneObject& model = scene.find("Model");
        clips = &model.addComponent<ClipPlayer>();
        clips->clips = {{"duck_idle"}, {"duck_eat"}};
        animation = &duck.addComponent<PlayerAnimationC>();
        animation->mainModel = &model;
        animation->jump = {"duck_eat"};
        animation->setEnabled(false);
        auto& controller = duck.addComponent<PlayerController>();
        controller.GameManage = &scene.manager().gameObject();
        controller.Player = &duck;
        scene.startPlay();
    }
    bool stickShown() { return scene.manager().Joystick->activeSelf(); }

    LevelScene scene;
    ClipPlayer* clips = nullptr;
    PlayerAnimationC* animation = nullptr;
};

TEST(PlayerControllerTest, EatingHidesTheStickPlaysTheFeedClipOnLayerOneAndRestoresTheStickAfterThreeSeconds) {
    Feeding feed;
    ASSERT_TRUE(feed.stickShown());
    feed.clips->play("duck_idle");
    feed.scene.input().setButton("Eating", true);
    feed.scene.step();
    EXPECT_FALSE(feed.stickShown());
    EXPECT_TRUE(feed.clips->isPlaying("duck_eat"));
    EXPECT_EQ(feed.clips->state("duck_eat")->layer, PlayerController::kFeedLayer);
    EXPECT_FALSE(feed.clips->isPlaying("duck_idle")) << "played before its layer is set, it stops layer 0's clip";
    // Held, the button is pressed only on its first frame: one call restores the stick, 3 s after the press.
    feed.scene.step(179);
    EXPECT_FALSE(feed.stickShown());
    feed.scene.step();
    EXPECT_TRUE(feed.stickShown());
    EXPECT_EQ(feed.clips->requests().count(AnimRequestKind::Play, "duck_eat"), 1);
}

TEST(PlayerControllerTest, EatingWithoutAClipPlayerOnTheModelStillRestoresTheStickAndSaysWhy) {
    Feeding feed;
    feed.animation->mainModel = &feed.scene.engine().createObject("BareModel");
    feed.scene.input().setButton("Eating", true);
    feed.scene.step();
    EXPECT_FALSE(feed.stickShown());
    EXPECT_EQ(
        feed.scene.log().count(
            "PlayerAnimationC on \"Player\": mainModel \"BareModel\" has no ClipPlayer; its animations are not played"),
        1);
    feed.scene.step(180);
    EXPECT_TRUE(feed.stickShown());
}

} // namespace
