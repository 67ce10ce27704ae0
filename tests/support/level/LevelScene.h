#pragma once

#include "level_flow/GameManager.h"
#include "platform/adsdk/TestAdNetworks.h"
#include "support/GameWorld.h"

#include <string_view>

namespace mallard::test {

struct LevelSceneOptions {
    float dt = 1.0f / 60.0f;
    int tutorialPages = 4;
    TestAdSettings ads{};
    // The manager's QuestGame wired as a level scene would wire it: the duck with a creature controller showing
    // child 1 and its animation (switched off), the mate, the orbit camera, the water and its lower place, the
    // duck's material kDuckMaterial (in a material library) with two textures, and three enemies in levels 4 and
    // 5, the third inactive. Otherwise QuestGame is switched off and none of these are added.
    bool wireQuest = false;
};

// The level scene "MainScene" built in C++, as its scene file would: the manager object (GameManager, CLProgress,
// TriggerScript, QuestGame, PlayerActive, an AudioSource), twenty content roots and spawn points, the player with
// its flight component and success view, the mate, cameras and cut-scene points, every panel with its buttons
// bound by name, the controls and the tutorial pages. The ad manager of the menu is already running and persists,
// with the local test networks behind it. "MainScene", "LevelSelector" and "MainMenu" can be loaded; the level
// scene is built afresh on each load.
//
// Nothing has run yet when the constructor returns: set the store ("Level", "Tutorial", ...) or change the
// wiring, then step. The manager's start-up runs in the first frame.
class LevelScene : public GameWorld {
public:
    explicit LevelScene(LevelSceneOptions options = {});
    ~LevelScene() override;

    // Stores the level to play with the tutorial finished (or not), as the level selection would.
    void storeLevel(int32_t level, bool tutorialDone = true);

    // The manager of the level scene loaded now: a new one after every reload.
    GameManager& manager();
    // Steps the start-up frame and brings the level into play: through the opening cut scene where the level has
    // one, then confirms the objective panel with its button. Levels without an opening cut scene get their panel
    // from a scripted cut scene of their content, which is stood in for by raising it directly.
    void startPlay();

    static constexpr int kLevels = 20;
    static constexpr std::string_view kDuckMaterial = "Duck";
};

} // namespace mallard::test
