#pragma once

#include "level_flow/GameManager.h"
#include "platform/adsdk/TestAdNetworks.h"
#include "support/World.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace mallard {
class MemorySettingsStore;
class RecordingMixer;
class RecordingUrlOpener;
class ScriptedInputBackend;
class UiService;
} // namespace mallard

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
class LevelScene : public World {
public:
    explicit LevelScene(LevelSceneOptions options = {});
    ~LevelScene() override;

    MemorySettingsStore& store() { return *store_; }
    ScriptedInputBackend& input() { return *input_; }
    RecordingMixer& audio() { return *mixer_; }
    RecordingUrlOpener& urls() { return *urls_; }
    UiService& ui() { return *ui_; }
    TestAdNetworks& ads() { return ads_; }

    // Stores the level to play with the tutorial finished (or not), as the level selection would.
    void storeLevel(int32_t level, bool tutorialDone = true);

    // The manager of the level scene loaded now: a new one after every reload.
    GameManager& manager();
    // The scene loaded now, and how often each scene has been loaded (the first level scene counts).
    const std::string& sceneName() { return engine().sceneName(); }
    int loadCount(std::string_view scene) const;

    // Steps the start-up frame and brings the level into play: through the opening cut scene where the level has
    // one, then confirms the objective panel with its button. Levels without an opening cut scene get their panel
    // from a scripted cut scene of their content, which is stood in for by raising it directly.
    void startPlay();

    // Any object of the loaded scene or the persistent ones by name, active or not; fails the test when absent.
    SceneObject& find(std::string_view name);
    // Clicks the button on the named object in the next frame and steps that frame.
    void click(std::string_view buttonName);

    static constexpr int kLevels = 20;
    static constexpr std::string_view kDuckMaterial = "Duck";

private:
    class Source;

    std::shared_ptr<ScriptedInputBackend> inputBackend_;
    ScriptedInputBackend* input_ = nullptr;
    MemorySettingsStore* store_ = nullptr;
    RecordingMixer* mixer_ = nullptr;
    RecordingUrlOpener* urls_ = nullptr;
    UiService* ui_ = nullptr;
    TestAdNetworks ads_;
    std::map<std::string, int, std::less<>> loads_;
};

} // namespace mallard::test
