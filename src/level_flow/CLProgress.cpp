#include "level_flow/CLProgress.h"

#include "level_flow/StoredProgress.h"
#include "platform/core/Engine.h"
#include "platform/store/SettingsStore.h"

#include <string>

using namespace mallard;

MALLARD_DEFINE_COMPONENT(CLProgress, {});

void CLProgress::UpdateLevel(std::string_view key, int32_t currentLevel) {
    SettingsStore& store = engine().service<SettingsStore>();
    store.setInt(key, currentLevel + 1);
    // Read back rather than reuse the sum: "SavedLevel" follows what the store actually holds.
    const int32_t next = store.getInt(key);
    if (next <= store.getInt(StoredProgress::SavedLevel)) return;
    store.setInt(StoredProgress::SavedLevel, next);
    Log::info("Proceed to Level " + std::to_string(next));
}
