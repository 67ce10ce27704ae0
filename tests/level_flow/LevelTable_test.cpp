/*
 * Starts every level once and compares the scene after its first frame with a hand-written row of
 * expectations. The rows go from kLevels through ValuesIn into the parameterized test, which
 * stores the row's level number, steps one frame and checks content root, objective text, health
 * bar, flight, placement, mate and cut scene. A separate test covers what placing the mate must
 * leave unchanged.
 */
#include "level_flow/GameManager.h"
#include "player/PlayerFlyingBehaviour.h"
#include "support/level/LevelScene.h"

#include <gtest/gtest.h>

using namespace mallard;
using mallard::test::LevelScene;

namespace {

// The level number serves both as the value to store and as the index into the manager's root and
// spawn lists, so it must match the row's place in the game. The flight flag covers the flying
// component and its button together.
struct LevelCase {
    int level;
    const char* objective;
    bool healthBar;
    bool flight;
    bool mate;
    bool cutScene;
};
// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// LevelCase. Without it a failure would print the struct as raw bytes.
void PrintTo(const LevelCase& c, std::ostream* os) {
    *os << "level " << c.level;
}

// Written out from the game's design, not read from the code's table.
const LevelCase kLevels[] = {
    {0, "Eat Food to fulfil your need.", false, true, false, false},
    {1, "Learn how to fly and collect the coins in the air.", false, true, false, false},
    {2, " Kill enemies before they hurt you.", true, false, false, false},
    {3, "Collect some Woods and go to home.", true, true, false, true},
    {4, "A Duck is in Danger Protect her and make her your partner.", true, false, false, true},
    {5, "Some Insects are eating your food stock kill them before they Ended it.", false, true, true, true},
    {6, "Your partner is protecting the egg collect some worm and take them to your partner.", false, true, false,
     true},
    {7, "learn how to hunt and swim for food", false, false, true, false},
    {8, "learn how to Survive.Enemies are coming to hurt you.", true, false, false, true},
    {9, "Pick all the Checkpoits and learn how to fly.", true, true, false, true},
    {10, "Your Family is hungry. Pick some fruits to fulfil there need.", false, true, false, false},
    {11, "A new duck trying to enter in your home go and kill.", false, true, false, true},
    {12, "Collect woods and stones to build your new home.", false, true, false, false},
    {13, "Take your family to new home.", false, false, false, true},
    {14, "Kill enemies before they hurt you..", false, true, false, true},
    {15, "Collect Apples to fulfil your family need.", false, true, false, true},
    {16, "Fly and collect the coins in the air.", false, true, false, true},
    {17, " Kill enemies and eat food.", false, true, false, true},
    {18, "Swim and hunt Fishes in the Water.", false, false, false, true},
    {19, "Kill Two Enemies Duck.", false, true, false, true},
};

class LevelTableTest : public ::testing::TestWithParam<LevelCase> {};

TEST_P(LevelTableTest, StartUpMakesTheLevelOfItsRow) {
    const LevelCase& c = GetParam();
    LevelScene scene;
    scene.storeLevel(c.level);
    scene.step();
    GameManager& gm = scene.manager();
    // Checks all roots, so content left on from another level fails as well.
    for (int i = 0; i < LevelScene::kLevels; ++i)
        EXPECT_EQ(gm.Levels[i]->activeSelf(), i == c.level) << "root " << i;
    // Texts are compared letter for letter, including the leading space in rows 2 and 17.
    EXPECT_EQ(gm.InfoText->text, c.objective);
    EXPECT_EQ(gm.HealthBar->activeSelf(), c.healthBar);
    auto* flight = gm.Player->getComponent<PlayerFlyingBehaviour>();
    EXPECT_EQ(flight->enabled(), c.flight);
    EXPECT_EQ(flight->FlyIn->gameObject().activeSelf(), c.flight);
    const Transform& spawn = gm.PlayerSpawnPosition[c.level]->transform();
    EXPECT_EQ(gm.Player->transform().position(), spawn.position());
    EXPECT_LT(glm::length(gm.Player->transform().rotation() - spawn.rotation()), 1e-6f);
    EXPECT_EQ(gm.Mate->activeSelf(), c.mate);
    if (c.mate) {
        // The offset follows the world axes and does not turn with the spawn point: a spawn at
        // (10, 0, 5) puts the mate at (12, 0, 7).
        EXPECT_EQ(gm.Mate->transform().position(), spawn.position() + glm::vec3(2.0f, 0.0f, 2.0f));
    }
    EXPECT_EQ(gm.StartScene, c.cutScene);
    EXPECT_TRUE(scene.log().errors().empty());
}

// GoogleTest needs unique names made of letters, digits or underscores. Level 7 gives "Level7",
// which can be used in a test filter.
std::string levelName(const ::testing::TestParamInfo<LevelCase>& param) {
    return "Level" + std::to_string(param.param.level);
}

INSTANTIATE_TEST_SUITE_P(AllLevels, LevelTableTest, ::testing::ValuesIn(kLevels), levelName);

TEST(MatePlacementTest, LeavesTheMatesRotationAlone) {
    LevelScene scene;
    // Level 7 is one of the two levels with a mate, so start-up really moves it here.
    scene.storeLevel(7);
    const glm::quat turned = quatFromEulerDegrees({0.0f, 33.0f, 0.0f});
    scene.manager().Mate->transform().localRotation = turned;
    scene.step();
    EXPECT_EQ(scene.manager().Mate->transform().rotation(), turned);
}

} // namespace
