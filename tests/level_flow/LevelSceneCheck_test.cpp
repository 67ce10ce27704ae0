/*
 * Checks the list of wiring gaps that LevelSceneCheck::gaps returns for a manager: empty for a
 * fully wired scene, and otherwise an exact list in a fixed order. A table pairs a function that
 * breaks one part of the scene with the messages expected for it, and each row gets a scene of its
 * own so that damage does not add up. No frame is stepped, so gaps are found in the scene as
 * built, before anything has started.
 */
#include "level_flow/GameManager.h"
#include "level_flow/LevelSceneCheck.h"
#include "objectives/DirectionCheckpoint.h"
#include "objectives/QuestGame.h"
#include "objectives/TriggerScript.h"
#include "platform/render/ParticleSystem.h"
#include "platform/ui/Canvas.h"
#include "support/level/LevelScene.h"

#include <functional>
#include <gtest/gtest.h>

using namespace mallard;
using mallard::test::LevelScene;

namespace {

TEST(LevelSceneCheckTest, AFullyWiredLevelSceneHasNoGaps) {
    LevelScene scene({.wireQuest = true});
    EXPECT_EQ(LevelSceneCheck::gaps(scene.manager()), std::vector<std::string>{});
}

// Each gap that play would get round is listed, once, even where it would be met in many levels.
TEST(LevelSceneCheckTest, ListsEveryGapThatPlayWouldGetRound) {
    struct Case {
        const char* what;
        std::function<void(GameManager&)> unwire;
        std::vector<std::string> gaps;
    };
    const Case cases[] = {
        {"a cut-scene record",
         [](GameManager& gm) { gm.CutSceneNo[13].StartPoint = {}; },
         {"GameManager.CutSceneNo has no start and target point for level 13; the objective panel is shown without "
          "the opening cut scene"}},
        {"the records of the later levels",
         [](GameManager& gm) { gm.CutSceneNo.resize(18); },
         {"GameManager.CutSceneNo has no start and target point for level 18; the objective panel is shown without "
          "the opening cut scene",
          "GameManager.CutSceneNo has no start and target point for level 19; the objective panel is shown without "
          "the opening cut scene"}},
        {"a content root and a spawn point",
         [](GameManager& gm) {
             // An emptied entry and a missing one are reported in the same words. Removing the
             // last of 20 spawn points leaves no entry 19.
             gm.Levels[6] = {};
             gm.PlayerSpawnPosition.pop_back();
         },
         {"GameManager.Levels has no entry 6", "GameManager.PlayerSpawnPosition has no entry 19"}},
        {"an action button",
         [](GameManager& gm) { gm.CfppButtons.resize(4); },
         {"GameManager.CfppButtons has no entry 4"}},
        {"a tutorial page",
         [](GameManager& gm) { gm.TutorialPanel[2] = {}; },
         {"GameManager.TutorialPanel has no entry 2"}},
        {"a goal zone's marker and a drink's tint, deep in inactive content",
         [](GameManager& gm) {
             // Home lacks the particle system and must be reported. MarkedHome has one and must
             // not be, which shows that the check looks at each zone's own object.
             Engine& engine = gm.engine();
             SceneObject& home = engine.createObject("Home", gm.Levels[3].get());
             home.addComponent<TriggerScript>();
             SceneObject& marked = engine.createObject("MarkedHome", gm.Levels[3].get());
             marked.addComponent<ParticleSystem>();
             marked.addComponent<TriggerScript>();
             // This canvas has no children at all, so the search for the image on the first child
             // of its first child finds nothing.
             SceneObject& canvas = engine.createObject("ThirstCanvas");
             auto& pond = engine.createObject("Pond", &engine.createObject("Shore", gm.Levels[9].get()))
                              .addComponent<DirectionCheckpoint>();
             pond.Drinking = true;
             pond.PlayerCanvas = &canvas.addComponent<Canvas>();
             // Pond sits two levels below a root that is switched off, so the check has to search
             // inactive objects and deeper descendants too.
             gm.Levels[9]->setActive(false);
         },
         {"level 3: goal zone \"Home\" carries no ParticleSystem to stop",
          "level 9: checkpoint \"Pond\": PlayerCanvas \"ThirstCanvas\" has no Image on the first child of its first "
          "child"}},
        {"the quest's water and a late enemy",
         [](GameManager& gm) {
             auto& quest = *gm.getComponent<QuestGame>();
             // Clearing one of the pair is enough for the message that names both.
             quest.prev_angle = {};
             quest.QID[5].Enemies.pop_back();
         },
         {"QuestGame.QID[5].Enemies has no third enemy to show late",
          "QuestGame.water and prev_angle must both be set"}},
    };
    for (const Case& c : cases) {
        // The quest is wired because the last row dereferences the manager's QuestGame and takes
        // an enemy from its records.
        LevelScene scene({.wireQuest = true});
        c.unwire(scene.manager());
        EXPECT_EQ(LevelSceneCheck::gaps(scene.manager()), c.gaps) << c.what;
    }
}

} // namespace
