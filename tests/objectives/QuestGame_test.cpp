/*
 * Runs QuestGame inside a whole level scene and checks its two jobs: adapting the shared world
 * when a level starts, and counting enemy deaths until the level is won. QuestScene changes the
 * wiring before the first step, because the quest reads it when it starts. The table test then
 * needs a single step, while the counting tests bring the level into play and call RemaningEnemies
 * themselves. A last test takes pieces away and checks which steps are still made and what is
 * logged.
 */
#include "ObjectiveScene.h"
#include "level_flow/GameManager.h"
#include "objectives/QuestGame.h"
#include "platform/creature/CreatureInputController.h"
#include "platform/creature/OrbitCamera.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/store/MemorySettingsStore.h"
#include "player/PlayerAnimationC.h"

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

using namespace mallard;
using mallard::test::LevelScene;
using mallard::test::ObjectiveScene;

namespace {

// Where the level scene puts the water, and its lower place.
const glm::vec3 kWaterPlace{0.0f, -1.0f, 0.0f};
const glm::vec3 kLowWaterPlace{0.0f, -2.4f, 0.0f};
const glm::quat kWaterTurn = quatFromEulerDegrees({0.0f, 30.0f, 0.0f});

// The level scene's quest wiring, with the water turned and its lower place turned otherwise (the water keeps its
// own turn), and the mate shown from the start so that hiding it shows.
class QuestScene : public ObjectiveScene {
public:
    // The base class has built the level by the time `quest` is bound, and nothing has run yet, so
    // these changes are in place when the quest starts. The lower place is turned 90 degrees
    // against the water's 30, so copying its rotation along with its position would show.
    explicit QuestScene(int32_t level) : ObjectiveScene(level), quest(*manager().getComponent<QuestGame>()) {
        quest.water->transform().localRotation = kWaterTurn;
        quest.prev_angle->transform().localRotation = quatFromEulerDegrees({0.0f, 90.0f, 0.0f});
        manager().Mate->setActive(true);
    }

    // Gives each level's quest that many enemies, inactive.
    void setEnemies(const std::vector<int>& counts) {
        // Starts again with one empty list per level. Enemy names repeat from level to level,
        // which does no harm here because the lists hold the objects themselves.
        quest.QID.assign(counts.size(), {});
        for (size_t level = 0; level < counts.size(); ++level)
            for (int e = 0; e < counts[level]; ++e)
                quest.QID[level].Enemies.push_back(&item("Enemy" + std::to_string(e)));
    }
    SceneObject& usualModel() { return manager().Player->child(1); }
    SceneObject& swappedModel() { return manager().Player->child(3); }
    OrbitCamera& camera() { return *quest.Maincam->getComponent<OrbitCamera>(); }
    const Material& duckMaterial() { return *engine().service<MaterialLibrary>().find(LevelScene::kDuckMaterial); }
    // The success view takes over from the main camera at once, so this turns true long before the
    // success panel appears.
    bool won() { return !manager().MainCamera->gameObject().activeSelf(); }

    QuestGame& quest;
};

// The world expected right after the start of one level: which duck model shows, whether the mate
// does, the orbit camera's distance and target height, the water's place and the duck's texture.
struct QuestRow {
    int level;
    bool swapped;
    bool mateShown;
    float distance;
    float targetHeight;
    bool waterLow;
    const char* texture;
};

// GoogleTest finds this by its name and argument type, and prints the level in a failure instead
// of the row's raw bytes.
void PrintTo(const QuestRow& row, std::ostream* os) {
    *os << "level " << row.level;
}

// Written out from the game's design, not read from the code's table. The orbit camera's own values are 3 and 1.
const QuestRow kQuests[] = {
    {0, false, true, 3.0f, 1.0f, false, "duck"},      {1, false, true, 3.0f, 1.0f, false, "duck"},
    {2, false, true, 3.0f, 1.0f, false, "duck"},      {3, false, true, 3.0f, 1.0f, false, "duck"},
    {4, false, true, 3.0f, 1.0f, false, "duck"},      {5, false, true, 3.0f, 1.0f, false, "duck"},
    {6, false, true, 3.0f, 1.0f, false, "duck"},      {7, true, false, 2.9f, 0.6f, false, "duck"},
    {8, true, false, 2.9f, 0.6f, false, "duck"},      {9, true, true, 2.9f, 0.6f, false, "duck"},
    {10, false, true, 3.0f, 1.0f, true, "duck"},      {11, false, true, 3.0f, 1.0f, true, "duck"},
    {12, false, true, 3.0f, 1.0f, true, "duck"},      {13, false, true, 3.0f, 1.0f, true, "duck"},
    {14, false, true, 3.0f, 1.0f, true, "duck"},      {15, false, true, 3.0f, 1.0f, true, "duck_dark"},
    {16, false, true, 3.0f, 1.0f, true, "duck_dark"}, {17, false, true, 3.0f, 1.0f, true, "duck_dark"},
    {18, false, true, 3.0f, 1.0f, true, "duck"},      {19, false, true, 3.0f, 1.0f, true, "duck"},
};

// Holds no scene, since the level is a constructor argument that comes from the row; the test body
// builds its own.
class QuestTableTest : public ::testing::TestWithParam<QuestRow> {};

TEST_P(QuestTableTest, TheLevelStartAdaptsTheSharedWorld) {
    const QuestRow& row = GetParam();
    std::vector<int> enemies(LevelScene::kLevels);
    for (int i = 0; i < LevelScene::kLevels; ++i)
        enemies[static_cast<size_t>(i)] = (i * 7) % 5 + (i == 4 || i == 5 ? 3 : 0);
    QuestScene scene(row.level);
    scene.setEnemies(enemies);
    scene.step();
    QuestGame& quest = scene.quest;
    EXPECT_EQ(quest.LevelID, row.level);
    EXPECT_EQ(quest.value, enemies[static_cast<size_t>(row.level)]);

    SceneObject& player = *scene.manager().Player;
    SceneObject& shown = row.swapped ? scene.swappedModel() : scene.usualModel();
    EXPECT_EQ(scene.usualModel().activeSelf(), !row.swapped);
    EXPECT_EQ(scene.swappedModel().activeSelf(), row.swapped);
    EXPECT_EQ(player.getComponent<CreatureInputController>()->mainModel.get(), &shown);
    const Ref<SceneObject>& animated = player.getComponent<PlayerAnimationC>()->mainModel;
    // The animation component is given a model just in the levels that swap it; in the others its
    // reference stays empty.
    EXPECT_EQ(animated.get(), row.swapped ? &shown : nullptr);
    EXPECT_EQ(scene.manager().Mate->activeSelf(), row.mateShown);
    EXPECT_EQ(scene.camera().distance, row.distance);
    EXPECT_EQ(scene.camera().targetHeight, row.targetHeight);
    EXPECT_EQ(quest.water->transform().position(), row.waterLow ? kLowWaterPlace : kWaterPlace);
    // Compares the quaternions by component with a small tolerance, as the turn is computed. The
    // position above is copied and must match exactly.
    EXPECT_LT(glm::length(quest.water->transform().rotation() - kWaterTurn), 1e-6f);
    EXPECT_EQ(scene.duckMaterial().mainTexture, row.texture);
    EXPECT_TRUE(scene.log().errors().empty()) << ::testing::PrintToString(scene.log().errors());
}

INSTANTIATE_TEST_SUITE_P(AllLevels, QuestTableTest, ::testing::ValuesIn(kQuests),
                         [](const ::testing::TestParamInfo<QuestRow>& row) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, and each must be unique, so the level number serves.
                             return "Level" + std::to_string(row.param.level);
                         });

// In levels 4 and 5 the third enemy shows once the other two have died; in any other level the count only goes down.
TEST(QuestCountTest, LevelsFourAndFiveShowTheThirdEnemyForTheLastKill) {
    // Level 6 is the counterexample: it has the same three enemies, but its third one must stay
    // hidden. Each level gets a fresh scene because the count only runs down.
    for (const int level : {4, 5, 6}) {
        QuestScene scene(level);
        scene.setEnemies(std::vector<int>(LevelScene::kLevels, 3));
        scene.startPlay();
        QuestGame& quest = scene.quest;
        SceneObject& third = *quest.QID[static_cast<size_t>(level)].Enemies[2];
        const bool late = level != 6;
        // The count goes from 3 to 2 here, which is too early for the third enemy. The next death
        // makes it 1 and shows that enemy in levels 4 and 5, and the last makes it 0 and wins.
        quest.RemaningEnemies();
        EXPECT_FALSE(third.activeSelf()) << "level " << level;
        // Enemies report by name.
        ASSERT_TRUE(quest.call("RemaningEnemies"));
        EXPECT_EQ(quest.value, 1);
        EXPECT_EQ(third.activeSelf(), late) << "level " << level;
        // Only the enemy at index 2 is switched on; the first one stays as it was.
        EXPECT_FALSE(quest.QID[static_cast<size_t>(level)].Enemies[0]->activeSelf());
        EXPECT_FALSE(scene.won()) << "level " << level;
        quest.RemaningEnemies();
        EXPECT_TRUE(scene.won()) << "level " << level;
        // 120 steps are 2 s of play, by which time the win has stored the next level.
        scene.step(120);
        EXPECT_EQ(scene.store().getInt("Level"), level + 1);
    }
}

// Every death counts, listed or not: with no enemies listed the first one wins, and each further one wins again.
TEST(QuestCountTest, AnEmptyListIsWonByTheFirstDeath) {
    std::vector<int> enemies(LevelScene::kLevels, 2);
    // The other levels keep 2 enemies, so reading the wrong level's list would give 2 instead of
    // 0.
    enemies[2] = 0;
    QuestScene scene(2);
    scene.setEnemies(enemies);
    scene.startPlay();
    EXPECT_EQ(scene.quest.value, 0);
    scene.quest.RemaningEnemies();
    // The count passes below zero, so the win can't depend on meeting exactly 0; the second death,
    // at -2, has to win as well.
    EXPECT_EQ(scene.quest.value, -1);
    EXPECT_TRUE(scene.won());
    // The deaths are 60 steps apart and each shows the panel 240 steps later: the first at 60 +
    // 180 = 240, the second at 300. Hiding the panel in between makes the second showing visible.
    scene.step(60);
    scene.quest.RemaningEnemies();
    scene.step(180); // 4 s after the first death
    ASSERT_TRUE(scene.manager().SuccessBox->gameObject().activeSelf());
    scene.manager().SuccessBox->gameObject().setActive(false);
    scene.step(60);
    EXPECT_TRUE(scene.manager().SuccessBox->gameObject().activeSelf());
}

// What the scene lacks keeps only its own step from being made, and is said.
TEST(QuestGapsTest, AMissingPieceIsReportedAndTheOtherStepsAreMade) {
    QuestScene scene(8);
    // Level 8 wants the swapped model, which is now gone from the player, and a list at index 8,
    // while five entries end at index 4.
    scene.manager().Player->child(3).setParent(nullptr);
    scene.quest.QID.resize(5);
    scene.step();
    // Without the other model the swap is not made at all, so the usual one stays visible rather
    // than leaving no duck on screen.
    EXPECT_TRUE(scene.usualModel().activeSelf());
    EXPECT_FALSE(scene.manager().Mate->activeSelf());
    EXPECT_EQ(scene.camera().distance, 2.9f);
    EXPECT_EQ(scene.quest.value, 0);
    EXPECT_EQ(
        scene.log().errors(),
        (std::vector<std::string>{"QuestGame on \"Manager\": QuestGame.QID has no entry for level 8",
                                  "QuestGame on \"Manager\": QuestGame.Player must be the duck with four children, a "
                                  "CreatureInputController and a PlayerAnimationC"}));
    EXPECT_EQ(scene.quest.gaps(8), (std::vector<std::string>{"QuestGame.QID has no entry for level 8",
                                                             "QuestGame.Player must be the duck with four children, a "
                                                             "CreatureInputController and a PlayerAnimationC"}));
    // Level 3 has an entry among the five and keeps the usual model, so the same damaged scene
    // lacks nothing it needs.
    EXPECT_EQ(scene.quest.gaps(3), (std::vector<std::string>{}));
}

} // namespace
