/*
 * Compares level indices with the stored "SavedLevel" to decide what is open. start() uses the
 * comparison to mark buttons, and LevelSelect() reads the store afresh before it starts a level.
 * The chosen index travels to the next scene through the store, not through an argument.
 */
#include "frontend/CLManager.h"

#include "level_flow/StoredProgress.h"
#include "platform/core/Engine.h"
#include "platform/input/EngineInput.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"

#include <cassert>
#include <string>
#include <string_view>

using namespace mallard;

MALLARD_DEFINE_COMPONENT(CLManager,
                         {.fields = {field<&CLManager::levelKey>("levelKey"), field<&CLManager::lockImage>("lockImage"),
                                     field<&CLManager::levelCanvas>("levelCanvas").required()},
                          .methods = {method<&CLManager::LevelSelect>("LevelSelect"),
                                      method<&CLManager::reset>("reset")}});

namespace {

constexpr std::string_view kLoadingScene = "Loading";
constexpr std::string_view kMainMenu = "MainMenu";
// One letter short of "LevelSelector" in the game's design; the build list names it as the same scene.
constexpr std::string_view kResetScene = "LevelSlector";

} // namespace

void CLManager::start() {
    SettingsStore& store = engine().service<SettingsStore>();
    const int32_t savedLevel = store.getInt(StoredProgress::SavedLevel);
    assert(levelCanvas && "CLManager.levelCanvas is required");
    for (int i = 0; i < levelCanvas->childCount(); ++i) {
        // Nothing won yet: the level scene shows the tutorial again.
        if (savedLevel == 0 && i == 0) store.setInt(StoredProgress::Tutorial, 0);
        // Level indices start at 0 and SavedLevel itself is open: with SavedLevel 2, children 0 to
        // 2 keep their sprite and child 3 onward get the lock.
        if (i <= savedLevel) continue;
        SceneObject& button = levelCanvas->child(i);
        if (auto* image = button.getComponent<Image>())
            image->sprite = lockImage;
        else
            Log::error("CLManager.levelCanvas: level button \"" + button.path() + "\" has no Image to mark locked");
    }
}

void CLManager::update() {
    if (engine().service<EngineInput>().key(keys::kEscape)) engine().loadScene(kMainMenu);
}

void CLManager::LevelSelect(int32_t selectedLevel) {
    SettingsStore& store = engine().service<SettingsStore>();
    // The lock sprite does not disable a button, so this test is what refuses a locked level. An
    // index equal to SavedLevel passes.
    if (store.getInt(StoredProgress::SavedLevel) < selectedLevel) {
        Log::info("Level is Locked");
        return;
    }
    // Stored before the scene change, because the level scene finds its index under this key.
    store.setInt(levelKey, selectedLevel);
    engine().loadScene(kLoadingScene);
}

void CLManager::reset() {
    // Wipe first, then load, so the selection that opens reads the emptied store.
    engine().service<SettingsStore>().deleteAll();
    engine().loadScene(kResetScene);
}
