// The shipped level scene "MainScene", loaded from its file: every level starts cleanly and reaches play, its
// content is what its objective and the quest ask for, and what the duck must reach lies inside the world.
#include "ads/SuccessBanner.h"
#include "companion/PlayerFollow.h"
#include "cutscenes/UpdatedCutScene.h"
#include "enemies/HealthBehaviour.h"
#include "frontend/MusicOn.h"
#include "level_flow/GameManager.h"
#include "level_flow/LevelProgress.h"
#include "level_flow/LevelResult.h"
#include "level_flow/LevelSceneCheck.h"
#include "level_flow/LevelTable.h"
#include "level_flow/StoredProgress.h"
#include "objectives/DirectionCheckpoint.h"
#include "objectives/QuestGame.h"
#include "objectives/TriggerScript.h"
#include "platform/audio/AudioSource.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/system/RecordingUrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiLayout.h"
#include "platform/ui/UiService.h"
#include "player/PlayerController.h"
#include "support/SceneBuilder.h"
#include "support/SceneFileWorld.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/geometric.hpp>
#include <vector>

namespace mallard::test {
namespace {

class MainScene : public ::testing::Test {
protected:
    void SetUp() override {
        // Statics outlive scenes: each test starts from a fresh run.
        GameManager::Instance = {};
        PlayerController::Instance = {};
        DirectionCheckpoint::success_cond = false;
        SuccessBanner::BannerNo = 0;
    }

    // Loads the scene as the level selection leaves the store and runs its start-up frame.
    void load(int32_t level, bool tutorialDone = true) {
        store_->setInt(StoredProgress::Level, level);
        store_->setInt(StoredProgress::Tutorial, tutorialDone ? 1 : 0);
        ASSERT_TRUE(world_.engine().loadSceneNow("MainScene")) << ::testing::PrintToString(world_.log().errors());
        world_.step();
    }
    // Steps frames (not seconds: the objective panel stops time) until the condition holds.
    bool stepUntil(const std::function<bool()>& done, int frames) {
        for (int i = 0; i < frames && !done(); ++i)
            world_.step();
        return done();
    }
    // The level's opening, whichever kind it has, ends in the objective panel; confirming it starts play.
    void reachPlay() {
        ASSERT_TRUE(stepUntil([&] { return find("InfoBox").activeSelf(); }, 15 * 60)) << "no objective panel";
        // A cut scene's fade may still cover the screen when the panel stops time: the panel must be drawn over it.
        if (find("FadeImage").activeSelf()) {
            EXPECT_GT(drawOrder("InfoBox"), drawOrder("FadeImage")) << "the objective panel is hidden by the fade";
        }
        click("InfoOKButton");
    }
    // Later siblings are drawn over earlier ones.
    int drawOrder(std::string_view name) {
        SceneObject& object = find(name);
        const SceneObject& parent = *object.parent();
        for (int i = 0; i < parent.childCount(); ++i)
            if (&parent.child(i) == &object) return i;
        return -1;
    }
    void click(std::string_view name) {
        Button* button = find(name).getComponent<Button>();
        ASSERT_NE(button, nullptr) << name;
        ASSERT_TRUE(button->gameObject().activeInHierarchy()) << name << " is not shown";
        world_.engine().service<UiService>().queueClick(*button);
        world_.step();
    }

    // One frame of steering with the stick toward a point: its sideways push turns the duck, its forward push walks
    // it on once it faces the point; in flight the climb and descend buttons bring it to the point's height.
    void steerToward(const glm::vec3& target, bool flying) {
        const Transform& duck = find("Duck").transform();
        const glm::vec3 local = duck.inverseTransformPoint(target);
        const float turn = std::atan2(local.x, local.z);
        input_->setAxis("Horizontal", std::clamp(turn * 2.0f, -1.0f, 1.0f));
        input_->setAxis("Vertical", std::abs(turn) < 0.6f ? 1.0f : 0.0f);
        const float climb = target.y - duck.position().y;
        input_->setButton("FlyUPButton", flying && climb > 0.2f);
        input_->setButton("FlyDownButton", flying && climb < -0.2f);
        world_.step();
    }
    float flatDistance(const glm::vec3& a, const glm::vec3& b) { return glm::length(glm::vec2(a.x - b.x, a.z - b.z)); }
    // Won by the level's own objective: the next level is stored while the level timer is still running.
    bool wonBeforeTheTimer(int32_t level) {
        return store_->getInt(StoredProgress::Level) == level + 1 && manager().TimeBool;
    }

    SceneObject& find(std::string_view name) { return findAnyObject(world_.engine(), name); }
    // A killed duck is removed from the scene.
    bool duckAlive() { return world_.engine().findObject("Duck") != nullptr; }
    GameManager& manager() { return *find("Manager").getComponent<GameManager>(); }
    SceneObject& root(int32_t level) { return *manager().Levels[static_cast<size_t>(level)]; }
    std::vector<std::string> errors() { return world_.log().errors(); }
    std::string progressLine() { return find("ProgressLine").child(0).getComponent<Text>()->text; }
    std::string failReason() { return find("Reason").getComponent<Text>()->text; }

    SceneFileWorld world_;
    ScriptedInputBackend* input_ = &world_.input();
    MemorySettingsStore* store_ = &world_.store();
};

template <class T> void collect(SceneObject& object, std::vector<T*>& out) {
    if (T* found = object.getComponent<T>()) out.push_back(found);
    for (int i = 0; i < object.childCount(); ++i)
        collect(object.child(i), out);
}
template <class T> std::vector<T*> inContent(SceneObject& root) {
    std::vector<T*> out;
    collect(root, out);
    return out;
}

class EveryLevel : public MainScene, public ::testing::WithParamInterface<int32_t> {};

TEST_P(EveryLevel, StartsFullyWiredAndReachesPlayWithoutAnError) {
    const int32_t level = GetParam();
    load(level);
    GameManager& gm = manager();
    EXPECT_EQ(LevelSceneCheck::gaps(gm), std::vector<std::string>{});
    EXPECT_EQ(gm.InfoText->text, LevelTable::row(level).objective);
    for (int32_t other = 0; other < LevelTable::kLevelCount; ++other)
        EXPECT_EQ(root(other).activeSelf(), other == level) << "content root " << other;
    const glm::vec3 spawn = gm.PlayerSpawnPosition[static_cast<size_t>(level)]->transform().position();
    EXPECT_LT(glm::distance(find("Duck").transform().position(), spawn), 0.5f);
    reachPlay();
    EXPECT_EQ(world_.engine().time().timeScale, 1.0f);
    EXPECT_TRUE(find("Joystick").activeInHierarchy());
    EXPECT_TRUE(gm.MainCamera->gameObject().activeInHierarchy());
    // A second of play: the duck stands on the ground and nothing complains.
    world_.step(60);
    EXPECT_LT(glm::distance(find("Duck").transform().position(), spawn), 1.0f) << "the duck fell or was pushed";
    EXPECT_EQ(errors(), std::vector<std::string>{});
}

std::string levelName(const ::testing::TestParamInfo<int32_t>& level) {
    return "Level" + std::to_string(level.param);
}

INSTANTIATE_TEST_SUITE_P(MainScene, EveryLevel, ::testing::Range(0, LevelTable::kLevelCount), levelName);

// What each level holds, written out from its objective and the quest table rather than read from the generator.
struct Content {
    int32_t level = 0;
    int checkpoints = 0;        // action checkpoints and markers, over all chains
    int inTheAir = 0;           // of them, markers at least 2 units above the ground: flight is needed
    int inTheWater = 0;         // of them, spots inside the pond's swimming trigger
    int goalZones = 0;          //
    int enemies = 0;            // everything with enemy health in the content
    size_t questKills = 0;      // the quest's count of the level
    int followers = 0;          // bodies that follow the duck
    bool lastEnemyLate = false; // the third quest enemy starts hidden
};

const Content kContent[] = {
    {.level = 0, .checkpoints = 5},                                                       // eat food
    {.level = 1, .checkpoints = 13, .inTheAir = 13},                                      // fly, coins in the air
    {.level = 2, .checkpoints = 2, .enemies = 3, .questKills = 3},                        // kill enemies
    {.level = 3, .checkpoints = 4, .goalZones = 1},                                       // woods, then home
    {.level = 4, .checkpoints = 2, .enemies = 4, .questKills = 4, .lastEnemyLate = true}, // protect her
    {.level = 5, .enemies = 6, .questKills = 6, .lastEnemyLate = true},                   // insects at the food stock
    {.level = 6, .checkpoints = 6, .goalZones = 1},                                       // worms, then the partner
    {.level = 7, .checkpoints = 8, .inTheWater = 5},                                      // a drink, fish in the water
    {.level = 8, .checkpoints = 2, .enemies = 5, .questKills = 5},                        // survive the enemies
    {.level = 9, .checkpoints = 10, .inTheAir = 7},                                       // checkpoints, some in flight
    {.level = 10, .checkpoints = 3, .goalZones = 1},                                      // fruits for the family
    {.level = 11, .checkpoints = 2, .enemies = 1, .questKills = 1},                       // the new duck at home
    {.level = 12, .checkpoints = 7},                                                      // woods and stones, the build
    {.level = 13, .checkpoints = 5, .goalZones = 1, .followers = 3},                      // the family to the new home
    {.level = 14, .checkpoints = 2, .enemies = 3, .questKills = 3},                       // kill enemies
    {.level = 15, .checkpoints = 3, .goalZones = 1},                                      // apples for the family
    {.level = 16, .checkpoints = 9, .inTheAir = 9},                                       // coins in the air
    {.level = 17, .checkpoints = 3, .enemies = 3, .questKills = 3},                       // eat, then kill
    {.level = 18, .checkpoints = 8, .inTheWater = 8},                                     // fish in the water
    {.level = 19, .checkpoints = 2, .enemies = 2, .questKills = 2},                       // two enemy ducks
};

void PrintTo(const Content& content, std::ostream* os) {
    *os << "level " << content.level;
}

class LevelContent : public MainScene, public ::testing::WithParamInterface<Content> {
protected:
    // Height above whatever solid lies below the point (the ground or the swimmers' floor).
    float heightAboveGround(const glm::vec3& at) {
        const auto hit = world_.engine().service<PhysicsWorld>().raycast(at + glm::vec3(0, 0.5f, 0), {0, -1, 0}, 60);
        return hit ? hit->distance - 0.5f : 1e9f;
    }
    bool inWater(const glm::vec3& at) {
        const SceneObject& water = find("WaterTrigger");
        const glm::vec3 half = water.getComponent<BoxCollider>()->size * 0.5f;
        const glm::vec3 d = at - water.transform().position();
        return std::abs(d.x) < half.x && std::abs(d.z) < half.z && at.y < water.transform().position().y + half.y;
    }
};

TEST_P(LevelContent, IsWhatTheObjectiveAndTheQuestAskFor) {
    const Content& expected = GetParam();
    load(expected.level);
    SceneObject& content = root(expected.level);
    const auto checkpoints = inContent<DirectionCheckpoint>(content);
    int inTheAir = 0, inTheWater = 0;
    for (DirectionCheckpoint* checkpoint : checkpoints) {
        const glm::vec3 at = checkpoint->transform().position();
        inTheAir += heightAboveGround(at) >= 2.0f ? 1 : 0;
        inTheWater += inWater(at) ? 1 : 0;
    }
    EXPECT_EQ(static_cast<int>(checkpoints.size()), expected.checkpoints);
    EXPECT_EQ(inTheAir, expected.inTheAir);
    EXPECT_EQ(inTheWater, expected.inTheWater);
    EXPECT_EQ(static_cast<int>(inContent<TriggerScript>(content).size()), expected.goalZones);
    EXPECT_EQ(static_cast<int>(inContent<HealthBehaviour>(content).size()), expected.enemies);
    EXPECT_EQ(static_cast<int>(inContent<PlayerFollow>(content).size()), expected.followers);
    const QuestGame& quest = *find("Manager").getComponent<QuestGame>();
    EXPECT_EQ(quest.QID[static_cast<size_t>(expected.level)].Enemies.size(), expected.questKills);
    if (expected.lastEnemyLate) {
        EXPECT_FALSE(quest.QID[static_cast<size_t>(expected.level)].Enemies[2]->activeSelf());
    }
    // Flight is there wherever something is in the air.
    if (expected.inTheAir > 0) {
        EXPECT_FALSE(LevelTable::row(expected.level).takesFlightAway);
    }
    // A level without the manager's opening brings its own cut scene, which raises the objective panel.
    const auto intro = inContent<UpdatedCutScene>(content);
    if (LevelTable::row(expected.level).opensWithCutScene) {
        EXPECT_TRUE(intro.empty());
    } else {
        ASSERT_EQ(intro.size(), 1u);
        EXPECT_TRUE(intro[0]->StartSceneInstruction && intro[0]->PersonCam && intro[0]->ShowInfo);
        EXPECT_FALSE(intro[0]->TextString.empty());
    }
}

// Every place the duck must reach stands inside the edge walls with no solid over it, on the ground or, for a
// marker in the air, above it: a downward ray from high above meets the marker's own ground first.
TEST_P(LevelContent, ObjectivesLieInsideTheWallsAndOutOfSolids) {
    const Content& expected = GetParam();
    load(expected.level);
    const float edge = find("WallEast").transform().position().x;
    ASSERT_GT(edge, 10.0f);
    std::vector<SceneObject*> targets;
    for (DirectionCheckpoint* c : inContent<DirectionCheckpoint>(root(expected.level)))
        targets.push_back(&c->gameObject());
    for (TriggerScript* zone : inContent<TriggerScript>(root(expected.level)))
        targets.push_back(&zone->gameObject());
    for (HealthBehaviour* enemy : inContent<HealthBehaviour>(root(expected.level)))
        targets.push_back(&enemy->gameObject());
    targets.push_back(manager().PlayerSpawnPosition[static_cast<size_t>(expected.level)].get());
    // The duck stands at its spawn point: out of the way, so the rays see the ground there.
    find("Duck").setActive(false);
    world_.step();
    for (SceneObject* target : targets) {
        const glm::vec3 at = target->transform().position();
        EXPECT_LT(std::max(std::abs(at.x), std::abs(at.z)), edge - 2.0f) << target->name;
        const PhysicsWorld& physics = world_.engine().service<PhysicsWorld>();
        auto hit = physics.raycast({at.x, 40.0f, at.z}, {0, -1, 0}, 80.0f);
        // An enemy's own body is the first thing met: look on from just below its top.
        if (hit && hit->object.get() == target)
            hit = physics.raycast(hit->point - glm::vec3(0, 0.01f, 0), {0, -1, 0}, 80.0f);
        ASSERT_TRUE(hit) << target->name << " has no ground below";
        const std::string& below = hit->object->name;
        EXPECT_TRUE(below == "Terrain" || below == "SwimFloor") << target->name << " is under " << below;
        EXPECT_GT(at.y, hit->point.y - 0.1f) << target->name << " is buried";
    }
}

std::string contentName(const ::testing::TestParamInfo<Content>& content) {
    return "Level" + std::to_string(content.param.level);
}

INSTANTIATE_TEST_SUITE_P(MainScene, LevelContent, ::testing::ValuesIn(kContent), contentName);

TEST_F(MainScene, AFreshStoreShowsTheTutorialAndItsLastPageStartsLevelZero) {
    load(0, false);
    EXPECT_TRUE(find("TutorialCanvas").activeSelf());
    EXPECT_FALSE(root(0).activeSelf());
    for (int page = 0; page < 4; ++page)
        click("TutorialNext" + std::to_string(page));
    EXPECT_TRUE(root(0).activeSelf());
    EXPECT_EQ(store_->getInt(StoredProgress::Tutorial), 1);
    reachPlay();
    EXPECT_EQ(manager().InfoText->text, LevelTable::row(0).objective);
    EXPECT_EQ(errors(), std::vector<std::string>{});
}

TEST_F(MainScene, HoldingJumpLiftsTheDuckWithAndWithoutFlight) {
    for (const int32_t level : {0, 2}) {
        load(level);
        reachPlay();
        world_.step(10);
        const float standing = find("Duck").transform().position().y;
        float highest = standing;
        input_->setButton("Jump", true);
        for (int i = 0; i < 30; ++i) {
            world_.step();
            highest = std::max(highest, find("Duck").transform().position().y);
        }
        input_->releaseAll();
        EXPECT_GT(highest - standing, 0.2f) << "level " << level;
    }
}

// The family walks with the duck: once the duck has come to them at the pond, pushed toward the new home for a few
// seconds, the ducklings keep up on foot (a few steps behind, one after the other).
TEST_F(MainScene, TheFamilyFollowsTheDuckTowardTheNewHome) {
    load(13);
    reachPlay();
    SceneObject& duck = find("Duck");
    const glm::vec3 family = find("Duckling1").transform().position();
    ASSERT_TRUE(stepUntil(
        [&] {
            steerToward(family, false);
            return flatDistance(duck.transform().position(), family) < 3.0f;
        },
        20 * 60))
        << "the duck never reached its family";
    input_->releaseAll();
    world_.step(60); // the family gathers round
    const glm::vec3 home = find("NewHomeZone").transform().position();
    const glm::vec3 start = duck.transform().position();
    for (int frame = 0; frame < 5 * 60; ++frame) {
        // The stick turns the duck toward the new home and walks it on.
        const glm::vec3 local = duck.transform().inverseTransformPoint(home);
        input_->setAxis("Horizontal", std::clamp(std::atan2(local.x, local.z) * 2.0f, -1.0f, 1.0f));
        input_->setAxis("Vertical", 1.0f);
        world_.step();
    }
    input_->releaseAll();
    const glm::vec3 at = duck.transform().position();
    ASSERT_GT(glm::distance(at, start), 10.0f) << "the duck did not walk";
    for (PlayerFollow* follower : inContent<PlayerFollow>(root(13))) {
        const glm::vec3 d = follower->transform().position() - at;
        EXPECT_LT(glm::length(glm::vec2(d.x, d.z)), 7.0f) << follower->gameObject().name << " fell behind";
        EXPECT_LT(std::abs(d.y), 1.0f) << follower->gameObject().name << " left the ground";
    }
}

// The coins of the first flying level are all reached in flight, one after the other, and the last one wins.
TEST_F(MainScene, TheFlightLevelsCoinsAreCollectedInTheAir) {
    load(1);
    reachPlay();
    click("FlyIn");
    const int coins = static_cast<int>(inContent<DirectionCheckpoint>(root(1)).size());
    for (int coin = 1; coin <= coins; ++coin) {
        world_.step();
        // The line under the timer ticks with each coin taken, from the level's own.
        EXPECT_EQ(progressLine(), "Coin " + std::to_string(coin - 1) + "/" + std::to_string(coins));
        const std::string name = "Coin" + std::to_string(coin);
        ASSERT_NE(world_.engine().findObject(name), nullptr) << name << " is not shown";
        // The duck's middle is half a unit above its feet.
        const glm::vec3 target = find(name).transform().position() - glm::vec3(0, 0.5f, 0);
        ASSERT_TRUE(stepUntil(
            [&] {
                steerToward(target, true);
                return world_.engine().findObject(name) == nullptr;
            },
            20 * 60))
            << name << " was never reached";
    }
    input_->releaseAll();
    world_.step(static_cast<int>(2.1f * 60));
    EXPECT_TRUE(wonBeforeTheTimer(1));
    EXPECT_EQ(errors(), std::vector<std::string>{});

    // The success panel: the time played, the coins, the stars by that time; the best is kept.
    world_.step(static_cast<int>(2.1f * 60));
    ASSERT_TRUE(find("SuccessBox").activeSelf());
    const LevelResult& result = *find("Manager").getComponent<LevelResult>();
    const auto seconds = static_cast<int32_t>(std::lround(result.playedSeconds()));
    EXPECT_EQ(find("Result").getComponent<Text>()->text, "Time " + LevelResult::clock(seconds) + "   +200 coins");
    const int32_t stars =
        LevelResult::starsFor(result.playedSeconds(), find("Manager").getComponent<LevelProgress>()->parSeconds());
    EXPECT_EQ(store_->getInt(LevelResult::bestTimeKey(1)), seconds);
    EXPECT_EQ(store_->getInt(LevelResult::bestStarsKey(1)), stars);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(find("Star" + std::to_string(i)).getComponent<Image>()->sprite.name,
                  i < stars ? "star_on" : "star_off");
}

// The fight levels, in the order they come.
constexpr int32_t kFightLevels[] = {2, 4, 8, 11, 14, 17, 19};

class Fight : public MainScene {
protected:
    // A player who only pecks: walks up to the nearest enemy in sight, stops a step away, turns to it and pecks about
    // six times a second, never backs away and never throws a feather; with no enemy in sight, walks to the marker
    // shown. True when the quest's kills were all made before the duck died.
    bool winByPeckingAlone(int32_t level) {
        QuestGame& quest = *find("Manager").getComponent<QuestGame>();
        const auto shown = [](const Component* c) {
            return c->gameObject().activeInHierarchy() && !c->gameObject().isDestructionPending();
        };
        int decisions = 0;
        stepUntil(
            [&] {
                input_->setButton("Fire1", false);
                if (!duckAlive() || quest.value <= 0) return true;
                const Transform& duck = find("Duck").transform();
                const Component* nearest = nullptr;
                for (HealthBehaviour* enemy : inContent<HealthBehaviour>(root(level)))
                    if (shown(enemy) &&
                        (!nearest || flatDistance(enemy->transform().position(), duck.position()) <
                                         flatDistance(nearest->transform().position(), duck.position())))
                        nearest = enemy;
                const bool enemy = nearest != nullptr;
                if (!enemy) {
                    for (DirectionCheckpoint* marker : inContent<DirectionCheckpoint>(root(level)))
                        if (shown(marker)) nearest = marker;
                }
                if (nearest == nullptr) return true;
                const glm::vec3 target = nearest->transform().position();
                const float distance = flatDistance(target, duck.position());
                if (!enemy || distance > 0.9f) {
                    steerToward(target, false);
                    return false;
                }
                const glm::vec3 local = duck.inverseTransformPoint(target);
                input_->setAxis("Horizontal", std::clamp(std::atan2(local.x, local.z) * 2.0f, -1.0f, 1.0f));
                input_->setAxis("Vertical", 0.0f);
                input_->setButton("Fire1", ++decisions % 5 == 0);
                world_.step();
                return false;
            },
            90 * 60);
        input_->releaseAll();
        return duckAlive() && quest.value <= 0;
    }
};

// The first fight is won by a duck that faces each enemy and pecks it, the trail up the hill included.
TEST_F(Fight, TheFirstIsWonByPecking) {
    load(2);
    reachPlay();
    EXPECT_EQ(progressLine(), "Ring 0/2"); // the rings that lead up to the lookout come first
    const double start = world_.now();
    EXPECT_TRUE(winByPeckingAlone(2)) << "a pecking duck should win the first fight";
    EXPECT_LT(world_.now() - start, 60.0) << "the fight dragged on";
    world_.step(static_cast<int>(2.1f * 60));
    EXPECT_EQ(progressLine(), "Enemies left: 0");
    EXPECT_TRUE(wonBeforeTheTimer(2));
}

// The last fight is lost by the same careless duck: the rival ducks strike harder than pecking alone keeps off.
TEST_F(Fight, TheLastIsLostByPeckingAlone) {
    load(19);
    reachPlay();
    EXPECT_FALSE(winByPeckingAlone(19));
    EXPECT_FALSE(duckAlive()) << "the duck should have been killed";
}

// A careless player loses: standing still in the first fight, the duck is killed and the failure panel says why.
TEST_F(MainScene, AnIdleDuckIsKilledInAFightAndToldWhy) {
    load(2);
    reachPlay();
    ASSERT_TRUE(stepUntil([&] { return find("FailedBox").activeSelf(); }, 60 * 60)) << "the duck survived a minute";
    EXPECT_GT(world_.engine().time().time, 8.0) << "a fight should last a few seconds";
    world_.step();
    EXPECT_EQ(failReason(), "Your duck lost all its health.");
    // Offered a skip and declining it: the panel comes back and says so.
    click("SkipButton");
    click("SkipNoButton");
    world_.step(static_cast<int>(3.1f * 60));
    ASSERT_TRUE(find("FailedBox").activeSelf());
    EXPECT_EQ(failReason(), "You chose not to skip the level.");
}

// A duck that stands still loses every fight level before its timer could win it, and the failure panel comes up
// once.
class IdleInAFight : public MainScene, public ::testing::WithParamInterface<int32_t> {};

TEST_P(IdleInAFight, TheDuckIsKilledAndTheFailurePanelShowsOnce) {
    const int32_t level = GetParam();
    load(level);
    reachPlay();
    int appearances = 0;
    bool wasShown = false;
    // Counted in frames too, so a level stuck with time stopped (a panel left up) ends the test rather than hangs.
    const double seconds = manager().TimeCount + 10.0;
    const double end = world_.now() + seconds;
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0) + 60 && world_.now() < end; ++frame) {
        world_.step();
        const bool shown = find("FailedBox").activeSelf();
        appearances += shown && !wasShown ? 1 : 0;
        wasShown = shown;
    }
    EXPECT_EQ(appearances, 1);
    EXPECT_FALSE(duckAlive()) << "the duck was not killed";
    EXPECT_NE(store_->getInt(StoredProgress::Level), level + 1) << "the timer won the level";
}

INSTANTIATE_TEST_SUITE_P(MainScene, IdleInAFight, ::testing::ValuesIn(kFightLevels), levelName);

// In level 5 the insects go for the food, not the duck: an idle duck loses on the timer.
TEST_F(MainScene, LevelFiveIsLostWhenItsTimerRunsOut) {
    load(5);
    reachPlay();
    const float timer = manager().TimeCount;
    world_.stepUntil(world_.now() + timer + 3.5);
    EXPECT_TRUE(find("FailedBox").activeSelf());
    EXPECT_TRUE(find("Duck").activeSelf()) << "the duck was killed rather than timed out";
    EXPECT_EQ(failReason(), "Time ran out.");
}

// Level 0 is won when its timer runs out; the success screen's promotion banner opens the store page of the game it
// shows.
TEST_F(MainScene, LevelZeroIsWonOnItsTimerAndItsPromotionOpensTheGameShown) {
    store_->setInt(LevelResult::bestTimeKey(0), 50); // won faster before
    store_->setInt(LevelResult::bestStarsKey(0), 3);
    load(0);
    reachPlay();
    world_.stepUntil(world_.now() + manager().TimeCount + 4.5);
    ASSERT_TRUE(find("SuccessBox").activeSelf());
    EXPECT_EQ(find("BannerImage").getComponent<Image>()->sprite.name, "promo_1");
    click("BannerImage");
    EXPECT_EQ(world_.urls().opened(), std::vector<std::string>{"market://details?id=org.mallard.duckrace"});
    // Waiting out the whole timer is far past the level's length: one star, and the better result won before stays.
    EXPECT_EQ(find("Star0").getComponent<Image>()->sprite.name, "star_on");
    EXPECT_EQ(find("Star1").getComponent<Image>()->sprite.name, "star_off");
    EXPECT_EQ(store_->getInt(LevelResult::bestStarsKey(0)), 3);
    EXPECT_EQ(store_->getInt(LevelResult::bestTimeKey(0)), 50);
    EXPECT_NE(find("Result").getComponent<Text>()->text.find("Best 0:50"), std::string::npos);

    // The coin button beside the stars: 200 coins a press, shown on the coin total at once.
    const int32_t before = store_->getInt(StoredProgress::TotalMoney);
    click("SuccessCoinButton");
    EXPECT_EQ(store_->getInt(StoredProgress::TotalMoney), before + 200);
    EXPECT_EQ(find("CoinsText").getComponent<Text>()->text, std::to_string(before + 200));
}

// The line says what is left, then the way home; while the objective is off screen an arrow at the screen's edge
// points to it.
TEST_F(MainScene, APickAndGoalLevelCountsTheItemsThenSaysReachHomeWithAnArrowToWhatIsOffScreen) {
    load(3);
    reachPlay();
    EXPECT_EQ(progressLine(), "Wood 0/4");
    SceneObject& wood = find("Wood1");
    const Transform& camera = manager().MainCamera->transform();
    SceneObject& arrow = find("ObjectiveArrow");
    wood.transform().setPosition(camera.position() + camera.forward() * 8.0f); // in sight
    world_.step();
    EXPECT_FALSE(arrow.activeSelf());
    wood.transform().setPosition(camera.position() - camera.forward() * 8.0f); // behind the camera
    world_.step();
    ASSERT_TRUE(arrow.activeSelf());
    const glm::vec2 canvas = world_.engine().service<UiService>().canvasSize();
    const UiRect at = UiLayout::rectOf(arrow, canvas);
    const glm::vec2 centre = (at.min + at.max) * 0.5f;
    const float margin = find("Manager").getComponent<LevelProgress>()->ArrowMargin;
    // On the margin box's edge, in the lower half: turning round is the way.
    EXPECT_TRUE(std::abs(centre.x - margin) < 1.0f || std::abs(centre.x - (canvas.x - margin)) < 1.0f ||
                std::abs(centre.y - margin) < 1.0f)
        << centre.x << ", " << centre.y;
    EXPECT_LT(centre.y, canvas.y * 0.5f);

    // The four gone and the goal shown, as the chain's end does: the way home is what is left.
    for (const char* name : {"Wood1", "Wood2", "Wood3", "Wood4"})
        world_.engine().destroy(find(name));
    find("HomeZone").setActive(true);
    world_.step(2);
    EXPECT_EQ(progressLine(), "Reach home");
}

// The world's small life moves on its own: the birds cross the sky high over the ground, the butterflies flutter
// over the meadow and the fish swim under the pond's surface.
TEST_F(MainScene, BirdsButterfliesAndFishMoveAboutTheWorld) {
    load(0);
    reachPlay();
    struct Life {
        const char* name; // what turns; the creature is the first child of its "Orbit"
        float minAbove;   // metres above the ground under it, at least
    };
    const float water = find("Pond").transform().position().y;
    const Life kinds[] = {{"Flock0", 6.0f}, {"Butterfly0", 0.2f}, {"PondFish0", 0.0f}};
    const auto creature = [&](const Life& life) -> SceneObject& { return find(life.name).child(0).child(0); };
    std::vector<glm::vec3> before;
    for (const Life& life : kinds)
        before.push_back(creature(life).transform().position());
    world_.step(120);
    for (size_t i = 0; i < std::size(kinds); ++i) {
        const glm::vec3 at = creature(kinds[i]).transform().position();
        EXPECT_GT(glm::distance(at, before[i]), 0.5f) << kinds[i].name << " stands still";
        if (std::string_view(kinds[i].name).starts_with("PondFish")) {
            EXPECT_LT(at.y, water) << "the fish left the water";
            continue;
        }
        const auto ground = world_.engine().service<PhysicsWorld>().raycast(at, {0, -1, 0}, 100.0f);
        ASSERT_TRUE(ground) << kinds[i].name;
        EXPECT_GT(ground->distance, kinds[i].minAbove) << kinds[i].name;
    }
}

// The level scene plays its own music and loops of birdsong, water and wind in place of the menu's music, which
// starts again once the level scene is left.
TEST_F(MainScene, ItsMusicAndAmbienceReplaceTheMenuMusicUntilItIsLeft) {
    ASSERT_TRUE(world_.engine().loadSceneNow("MainMenu"));
    world_.step();
    ASSERT_TRUE(MusicOn::Instance());
    AudioSource& menuMusic = *MusicOn::Instance()->gameObject().getComponent<AudioSource>();
    ASSERT_TRUE(menuMusic.isPlaying());
    load(3);
    EXPECT_FALSE(menuMusic.isPlaying());
    for (const char* name : {"Soundscape", "Birds", "Water", "Wind"}) {
        const AudioSource* loop = find(name).getComponent<AudioSource>();
        ASSERT_NE(loop, nullptr) << name;
        EXPECT_TRUE(loop->isPlaying() && loop->loop) << name;
        EXPECT_LT(loop->volume, 1.0f) << name << " should play under the effects";
    }
    ASSERT_TRUE(world_.engine().loadSceneNow("LevelSelector"));
    world_.step();
    EXPECT_TRUE(menuMusic.isPlaying());
}

} // namespace
} // namespace mallard::test
