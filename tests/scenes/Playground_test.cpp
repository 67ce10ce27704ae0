// The shipped test scene "Playground", loaded from its file and played with scripted touch input only: the stick
// and buttons of the touch package, and clicks on the scene's own buttons.
#include "companion/PlayerFollow.h"
#include "enemies/HealthBehaviour.h"
#include "level_flow/GameManager.h"
#include "level_flow/LevelSceneCheck.h"
#include "level_flow/StoredProgress.h"
#include "objectives/DirectionCheckpoint.h"
#include "objectives/QuestGame.h"
#include "platform/anim/Animator.h"
#include "platform/audio/RecordingMixer.h"
#include "platform/creature/CreatureInputController.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/physics/CharacterController.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiService.h"
#include "player/PlayerController.h"
#include "player/PlayerHealthBehaviour.h"
#include "support/SceneBuilder.h"
#include "support/SceneFileWorld.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace mallard::test {
namespace {

constexpr int32_t kPlaygroundLevel = 17;
constexpr float kGround = -2.4f; // the height the scene's ground and the duck's feet stand at

class Playground : public ::testing::Test {
protected:
    void SetUp() override {
        // Statics outlive scenes: each test starts from a fresh run.
        GameManager::Instance = {};
        DirectionCheckpoint::success_cond = false;
    }

    // Loads the scene as the level selection leaves the store, glides through the opening and confirms the
    // objective panel.
    void startPlay() {
        store_->setInt(StoredProgress::Level, kPlaygroundLevel);
        store_->setInt(StoredProgress::Tutorial, 1);
        ASSERT_TRUE(world_.engine().loadSceneNow("Playground")) << ::testing::PrintToString(world_.log().errors());
        world_.step();
        ASSERT_TRUE(stepUntil([&] { return find("InfoBox").activeSelf(); }, 5.0)) << "no objective panel";
        click("InfoOKButton");
    }

    SceneObject& find(std::string_view name) { return findAnyObject(world_.engine(), name); }
    SceneObject* findIfAny(std::string_view name) { return world_.engine().findObject(name); }
    template <class T> T& component(std::string_view object) {
        T* found = find(object).getComponent<T>();
        EXPECT_NE(found, nullptr) << object;
        return *found;
    }
    glm::vec3 position(std::string_view object) { return find(object).transform().position(); }

    void click(std::string_view buttonName) {
        Button* target = find(buttonName).getComponent<Button>();
        ASSERT_NE(target, nullptr) << buttonName;
        ASSERT_TRUE(target->gameObject().activeInHierarchy()) << buttonName << " is not shown";
        world_.engine().service<UiService>().queueClick(*target);
        world_.step();
    }

    // Steps until the condition holds; false when it did not within the given seconds of play.
    bool stepUntil(const std::function<bool()>& done, double seconds) {
        const double end = world_.now() + seconds;
        while (!done()) {
            if (world_.now() > end) return false;
            world_.step();
        }
        return true;
    }
    void hold(std::string name, double seconds) {
        input_->setButton(name, true);
        world_.stepUntil(world_.now() + seconds);
        input_->setButton(std::move(name), false);
        world_.step();
    }
    // Walks the duck straight ahead (the stick pushed forward) until the condition holds.
    bool walkUntil(const std::function<bool()>& done, double seconds) {
        input_->setAxis("Vertical", 1.0f);
        const bool reached = stepUntil(done, seconds);
        input_->setAxis("Vertical", 0.0f);
        world_.step();
        return reached;
    }
    // Steers the duck with the stick toward an object until it stands within reach of it (or the time is up):
    // the stick's sideways push turns the duck and its forward push walks it.
    bool walkTo(std::string_view target, float reach, double seconds) {
        const auto steer = [&] {
            const glm::vec3 local = find("Duck").transform().inverseTransformPoint(position(target));
            const float turn = std::atan2(local.x, local.z);
            input_->setAxis("Horizontal", std::clamp(turn * 2.0f, -1.0f, 1.0f));
            input_->setAxis("Vertical", std::abs(turn) < 0.6f ? 1.0f : 0.0f);
        };
        const bool reached = stepUntil(
            [&] {
                steer();
                const glm::vec3 d = position(target) - position("Duck");
                return glm::length(glm::vec2(d.x, d.z)) < reach;
            },
            seconds);
        input_->releaseAll();
        world_.step();
        return reached;
    }
    bool swimming() { return PlayerController::Instance && PlayerController::Instance->Swim; }
    int sounds(std::string_view name) { return static_cast<int>(mixer_->oneShots(name).size()); }

    SceneFileWorld world_;
    ScriptedInputBackend* input_ = &world_.input();
    MemorySettingsStore* store_ = &world_.store();
    RecordingMixer* mixer_ = &world_.audio();
};

TEST_F(Playground, LoadsAsAFullyWiredLevelWithNoErrors) {
    startPlay();
    GameManager& gm = component<GameManager>("Manager");
    EXPECT_TRUE(LevelSceneCheck::gaps(gm).empty()) << ::testing::PrintToString(LevelSceneCheck::gaps(gm));
    EXPECT_EQ(gm.ID, kPlaygroundLevel);
    EXPECT_EQ(gm.InfoText->text, " Kill enemies and eat food.");
    EXPECT_TRUE(find("Level17").activeSelf());
    EXPECT_FALSE(find("Level16").activeSelf());
    EXPECT_TRUE(find("Joystick").activeInHierarchy());
    EXPECT_TRUE(find("FlyIn").activeInHierarchy()) << "this level keeps flight";
    EXPECT_EQ(component<QuestGame>("Manager").value, 2);
    EXPECT_NEAR(position("Duck").y, kGround, 0.05f);
    EXPECT_TRUE(world_.log().errors().empty()) << ::testing::PrintToString(world_.log().errors());
}

TEST_F(Playground, TheDuckWalksIntoTheFoodAndEatsIt) {
    startPlay();
    ASSERT_FALSE(find("FoodSpot2").activeSelf());
    ASSERT_TRUE(walkUntil([&] { return find("EatButton").activeInHierarchy(); }, 3.0)) << "never reached the food";
    click("EatButton");
    EXPECT_EQ(component<CreatureInputController>("Duck").mainModel->getComponent<Animator>()->currentState(),
              "Duck_eat");
    // The chain advances at once; the food goes with the item switch, the spot with it, the stick comes back.
    EXPECT_TRUE(find("FoodSpot2").activeSelf());
    EXPECT_EQ(sounds("eat"), 1);
    EXPECT_FALSE(find("Joystick").activeInHierarchy());
    world_.stepUntil(world_.now() + 2.6);
    EXPECT_EQ(findIfAny("FoodSpot1"), nullptr);
    EXPECT_TRUE(find("Joystick").activeInHierarchy());
    EXPECT_FALSE(find("SuccessBox").activeSelf()) << "one spot of two eaten does not win";
    EXPECT_TRUE(world_.log().errors().empty()) << ::testing::PrintToString(world_.log().errors());
}

TEST_F(Playground, EatingTheLastFoodWinsTheLevel) {
    startPlay();
    ASSERT_TRUE(walkUntil([&] { return find("EatButton").activeInHierarchy(); }, 3.0));
    click("EatButton");
    world_.stepUntil(world_.now() + 2.6);
    ASSERT_TRUE(walkTo("FoodSpot2", 1.0f, 8.0)) << "never reached the second food";
    ASSERT_TRUE(find("EatButton").activeInHierarchy());
    click("EatButton");
    const double eaten = world_.now();
    // The level-won sequence: the success view at once, the next level stored at 2 s, the panel at 4 s.
    EXPECT_TRUE(find("SuccessView").activeSelf());
    EXPECT_TRUE(DirectionCheckpoint::success_cond);
    world_.stepUntil(eaten + 2.05);
    EXPECT_EQ(store_->getInt(StoredProgress::Level), kPlaygroundLevel + 1);
    EXPECT_FALSE(find("SuccessBox").activeSelf());
    world_.stepUntil(eaten + 4.05);
    EXPECT_TRUE(find("SuccessBox").activeSelf());
    EXPECT_FALSE(find("Joystick").activeInHierarchy());
    EXPECT_TRUE(world_.log().errors().empty()) << ::testing::PrintToString(world_.log().errors());
}

TEST_F(Playground, TheDuckWalksIntoThePondAndSwimsWithTheMateFollowing) {
    startPlay();
    ASSERT_TRUE(walkUntil([&] { return swimming(); }, 5.0)) << "never reached the water";
    EXPECT_TRUE(world_.log().contains("In Stay Condition"));
    SceneObject& model = *component<CreatureInputController>("Duck").mainModel;
    EXPECT_NEAR(model.transform().position().y, PlayerController::kSwimModelHeight, 1e-4f);
    // Paddling on, the duck shows its swim.
    input_->setAxis("Vertical", 1.0f);
    world_.stepUntil(world_.now() + 0.5);
    EXPECT_EQ(model.getComponent<Animator>()->currentState(), "Swim");
    // Still in the water a while later, standing; the mate has come along behind.
    input_->setAxis("Vertical", 0.0f);
    world_.stepUntil(world_.now() + 1.5);
    EXPECT_TRUE(swimming());
    EXPECT_LT(glm::distance(position("Mate"), position("Duck")), 4.0f);
    ASSERT_TRUE(walkUntil([&] { return !swimming(); }, 5.0)) << "never left the water";
    EXPECT_TRUE(world_.log().contains("In Exit Condition"));
    EXPECT_TRUE(world_.log().errors().empty()) << ::testing::PrintToString(world_.log().errors());
}

TEST_F(Playground, TheDuckFightsAndKillsAScorpionWithPecks) {
    startPlay();
    ASSERT_TRUE(walkUntil([&] { return position("Duck").z > 20.5f; }, 8.0));
    // The scorpion comes; the duck pecks whenever it can until the scorpion is dead.
    const auto scorpionClose = [&] {
        SceneObject* scorpion = findIfAny("Scorpion1");
        return scorpion && glm::distance(scorpion->transform().position(), position("Duck")) < 2.5f;
    };
    ASSERT_TRUE(stepUntil(scorpionClose, 5.0)) << "the scorpion never came";
    const double fightStart = world_.now();
    int pecks = 0;
    while (findIfAny("Scorpion1") && pecks < 10) {
        hold("Fire1", 0.1);
        ++pecks;
        world_.stepUntil(world_.now() + 0.8);
    }
    EXPECT_EQ(findIfAny("Scorpion1"), nullptr) << "still alive after " << pecks << " pecks";
    EXPECT_EQ(pecks, 4) << "100 health, 25 a peck";
    EXPECT_GT(world_.now() - fightStart, 3.0) << "a fight lasts a few seconds";
    EXPECT_NE(findIfAny("ScorpionDeadBody"), nullptr);
    EXPECT_FALSE(find("Scorpion1Bar").activeSelf());
    EXPECT_EQ(component<QuestGame>("Manager").value, 1);
    EXPECT_GE(sounds("duck_attack"), 4);
    EXPECT_EQ(sounds("enemy_hurt"), 4);
    EXPECT_TRUE(find("Duck").activeSelf()) << "the duck survived";
    EXPECT_LT(component<PlayerHealthBehaviour>("Duck").health, 100.0f) << "the scorpion stung back";
    EXPECT_GE(sounds("enemy_attack"), 1);
    EXPECT_TRUE(world_.log().errors().empty()) << ::testing::PrintToString(world_.log().errors());
}

TEST_F(Playground, AFeatherShotHitsTheScorpionAhead) {
    startPlay();
    ASSERT_TRUE(walkUntil([&] { return position("Duck").z > 20.5f; }, 8.0));
    ASSERT_TRUE(stepUntil([&] { return glm::distance(position("Scorpion1"), position("Duck")) < 2.5f; }, 5.0));
    hold("Fire2", 0.1);
    ASSERT_TRUE(stepUntil([&] { return findIfAny("FeatherShot") != nullptr; }, 1.5)) << "no feather was shot";
    ASSERT_TRUE(stepUntil([&] { return findIfAny("FeatherShot") == nullptr; }, 1.0)) << "the feather flew on";
    EXPECT_EQ(component<HealthBehaviour>("Scorpion1").health, 60);
    EXPECT_NE(findIfAny("HitSpark"), nullptr);
    EXPECT_EQ(sounds("duck_power"), 1);
    // The spark clears itself away.
    world_.stepUntil(world_.now() + 1.1);
    EXPECT_EQ(findIfAny("HitSpark"), nullptr);
    EXPECT_TRUE(world_.log().errors().empty()) << ::testing::PrintToString(world_.log().errors());
}

TEST_F(Playground, TheDuckTakesOffClimbsAndLandsWithTheMateFollowing) {
    startPlay();
    world_.step(30);
    auto& follower = component<PlayerFollow>("Mate");
    click("FlyIn");
    EXPECT_TRUE(find("FlyOut").activeInHierarchy());
    EXPECT_TRUE(find("FlyUp").activeInHierarchy());
    EXPECT_FALSE(follower.enabled()) << "the mate waits while the duck flies";
    hold("FlyUPButton", 1.5);
    const float top = position("Duck").y;
    EXPECT_GT(top, kGround + 4.0f);
    // Flying forward keeps the height.
    ASSERT_TRUE(walkUntil([&] { return position("Duck").z > 6.0f; }, 4.0));
    EXPECT_NEAR(position("Duck").y, top, 0.5f);
    // Descending into the ground lands: the flight buttons swap back and the mate follows again.
    input_->setButton("FlyDownButton", true);
    const bool landed = stepUntil([&] { return component<CharacterController>("Duck").isGrounded(); }, 4.0);
    input_->setButton("FlyDownButton", false);
    ASSERT_TRUE(landed) << "never landed";
    world_.step();
    EXPECT_NEAR(position("Duck").y, kGround, 0.1f);
    EXPECT_FALSE(find("FlyOut").activeInHierarchy());
    EXPECT_TRUE(find("FlyIn").activeInHierarchy());
    EXPECT_FALSE(find("FlyUp").activeInHierarchy());
    EXPECT_TRUE(follower.enabled());
    // Walking on, the mate catches up.
    walkUntil([&] { return position("Duck").z > 9.0f; }, 2.0);
    world_.stepUntil(world_.now() + 3.0);
    EXPECT_LT(glm::distance(position("Mate"), position("Duck")), 3.0f);
    EXPECT_TRUE(world_.log().errors().empty()) << ::testing::PrintToString(world_.log().errors());
}

} // namespace
} // namespace mallard::test
