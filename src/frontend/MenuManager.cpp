/*
 * Runs one routine from start() that waits, then swaps the loading canvas object for the main one
 * and writes a flag to the settings store.
 */
#include "frontend/MenuManager.h"

#include "level_flow/StoredProgress.h"
#include "platform/core/Engine.h"
#include "platform/store/SettingsStore.h"

#include <cassert>

using namespace mallard;

MALLARD_DEFINE_COMPONENT(MenuManager, {.fields = {field<&MenuManager::MainCanvas>("MainCanvas").required(),
                                                  field<&MenuManager::LoadingCanvas>("LoadingCanvas").required()},
                                       .methods = {method<&MenuManager::wait>("wait")}});

void MenuManager::start() {
    startRoutine(wait());
}

Routine MenuManager::wait() {
    co_await wait_seconds(kSwitchSeconds);
    assert(MainCanvas && LoadingCanvas && "MenuManager's canvases are required");
    // The main canvas goes on first, so there is no step with both canvases off.
    MainCanvas->setActive(true);
    LoadingCanvas->setActive(false);
    // Nothing reads it back: every menu load runs the whole boot wait again.
    engine().service<SettingsStore>().setInt(StoredProgress::Loading, 1);
}
