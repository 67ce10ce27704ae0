#pragma once

#include <cstdint>
#include <string_view>

namespace mallard {
class SettingsStore;
}

// The keys under which the game keeps its progress in the settings store (absent keys read 0), the one rule for
// adding coins to the stored total, and the one reading of the level to play.
struct StoredProgress {
    static constexpr std::string_view Level = "Level";           // the level index the level scene plays next
    static constexpr std::string_view SavedLevel = "SavedLevel"; // the highest open level; only ever raised
    static constexpr std::string_view TotalMoney = "TotalMoney"; // the player's coins
    static constexpr std::string_view Texture = "Texture";       // a chosen texture number
    static constexpr std::string_view Tutorial = "Tutorial";     // non-zero once the tutorial has been finished
    static constexpr std::string_view Loading = "loading";       // 1 once the main menu's loading wait is over

    // The coin reward of every won level.
    static constexpr int32_t kLevelReward = 200;

    // total + coins, held at the int32 limits instead of wrapping.
    static int32_t addCoins(int32_t total, int32_t coins);
    // Adds coins to the total stored now and stores the sum; returns it.
    static int32_t creditCoins(mallard::SettingsStore& store, int32_t coins);

    // The level index the level scene plays for what `key` holds: the nearest level in 0..19. After the last level
    // is won the store holds 20, and a restart reloads the scene without changing it; every reader of the stored
    // level goes through here, so they all play 19 then.
    static int32_t levelToPlay(const mallard::SettingsStore& store, std::string_view key = Level);
};
