#pragma once

#include <cstdint>
#include <string_view>

// What makes a level index one particular level of the shared level scene, one row per level.
struct LevelRow {
    std::string_view objective; // shown in the objective panel, exactly as written
    bool showsHealthBar = false;
    bool takesFlightAway = false;
    bool placesMate = false;        // the mate stands beside the spawn point
    bool opensWithCutScene = false; // the opening camera glide before the objective panel
    bool removesThirdBanner = false;
    bool showsHandHint = false; // the pointing hand after the objective panel
    bool timerLoses = false;    // the level timer running out fails the level instead of winning it
};

class LevelTable {
public:
    static constexpr int32_t kLevelCount = 20;
    static constexpr int32_t kLastLevel = kLevelCount - 1;
    // Where the spawned mate stands relative to the player's spawn point, in scene axes.
    static constexpr float kMateOffsetX = 2.0f;
    static constexpr float kMateOffsetZ = 2.0f;

    // The row of a level index in 0..kLastLevel.
    static const LevelRow& row(int32_t level);
    // The level actually played for a stored index: the nearest one in 0..kLastLevel. The store holds
    // kLevelCount after the last level is won, and a restart reloads the scene without changing it.
    static int32_t nearestLevel(int32_t storedLevel);
};
