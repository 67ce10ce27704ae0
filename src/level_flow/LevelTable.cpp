/*
 * Keeps the differences between levels in one constant array, where a row's position is its level
 * index; inserting or reordering rows therefore changes which level a stored index means. A flag
 * that a row leaves out stays false. The two functions split the work: nearestLevel brings a
 * stored number into range, and row expects an index that is already there.
 */
#include "level_flow/LevelTable.h"

#include <algorithm>
#include <array>
#include <cassert>

namespace {

// Two objectives begin with a space, one ends with two full stops and one lacks the space after its first full
// stop: the panel shows them exactly so.
constexpr std::array<LevelRow, LevelTable::kLevelCount> kRows{{
    {.objective = "Eat Food to fulfil your need."},
    {.objective = "Learn how to fly and collect the coins in the air.",
     .removesThirdBanner = true,
     .showsHandHint = true},
    {.objective = " Kill enemies before they hurt you.", .showsHealthBar = true, .takesFlightAway = true},
    {.objective = "Collect some Woods and go to home.", .showsHealthBar = true, .opensWithCutScene = true},
    {.objective = "A Duck is in Danger Protect her and make her your partner.",
     .showsHealthBar = true,
     .takesFlightAway = true,
     .opensWithCutScene = true},
    {.objective = "Some Insects are eating your food stock kill them before they Ended it.",
     .placesMate = true,
     .opensWithCutScene = true,
     .timerLoses = true},
    {.objective = "Your partner is protecting the egg collect some worm and take them to your partner.",
     .opensWithCutScene = true},
    {.objective = "learn how to hunt and swim for food", .takesFlightAway = true, .placesMate = true},
    {.objective = "learn how to Survive.Enemies are coming to hurt you.",
     .showsHealthBar = true,
     .takesFlightAway = true,
     .opensWithCutScene = true},
    {.objective = "Pick all the Checkpoits and learn how to fly.",
     .showsHealthBar = true,
     .opensWithCutScene = true,
     .removesThirdBanner = true},
    {.objective = "Your Family is hungry. Pick some fruits to fulfil there need."},
    {.objective = "A new duck trying to enter in your home go and kill.", .opensWithCutScene = true},
    {.objective = "Collect woods and stones to build your new home."},
    {.objective = "Take your family to new home.", .takesFlightAway = true, .opensWithCutScene = true},
    {.objective = "Kill enemies before they hurt you..", .opensWithCutScene = true},
    {.objective = "Collect Apples to fulfil your family need.", .opensWithCutScene = true},
    {.objective = "Fly and collect the coins in the air.", .opensWithCutScene = true},
    {.objective = " Kill enemies and eat food.", .opensWithCutScene = true},
    {.objective = "Swim and hunt Fishes in the Water.", .takesFlightAway = true, .opensWithCutScene = true},
    {.objective = "Kill Two Enemies Duck.", .opensWithCutScene = true},
}};

} // namespace

// The index must lie in 0..19, as the assert states; a number from the settings store goes through
// nearestLevel first. The returned reference points into static data, so it stays valid for the
// whole run.
const LevelRow& LevelTable::row(int32_t level) {
    assert(level >= 0 && level <= kLastLevel);
    return kRows[static_cast<size_t>(level)];
}

// Clamps at both ends: 20 becomes 19, -3 becomes 0, and 7 stays 7.
int32_t LevelTable::nearestLevel(int32_t storedLevel) {
    return std::clamp(storedLevel, 0, kLastLevel);
}
