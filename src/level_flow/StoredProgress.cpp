/*
 * Applies the arithmetic and range rules to progress values on their way into and out of the
 * settings store.
 */
#include "level_flow/StoredProgress.h"

#include "level_flow/LevelTable.h"
#include "platform/store/SettingsStore.h"

#include <algorithm>
#include <limits>

using namespace mallard;

int32_t StoredProgress::addCoins(int32_t total, int32_t coins) {
    // Adding in 64 bits cannot overflow, so the clamp sees the true sum: 2147483600 + 200 is held
    // at 2147483647.
    const int64_t sum = int64_t{total} + int64_t{coins};
    return static_cast<int32_t>(
        std::clamp<int64_t>(sum, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

int32_t StoredProgress::creditCoins(SettingsStore& store, int32_t coins) {
    const int32_t total = addCoins(store.getInt(TotalMoney), coins);
    store.setInt(TotalMoney, total);
    return total;
}

int32_t StoredProgress::levelToPlay(const SettingsStore& store, std::string_view key) {
    return LevelTable::nearestLevel(store.getInt(key));
}
