#pragma once

#include <string>
#include <vector>

class GameManager;

// The gaps in a level scene's wiring that play would only get round: the level flow logs each one when it meets it
// and goes on (a level whose opening cut scene has no record shows its objective panel at once, for instance), a
// goal zone or checkpoint skips the step it cannot make, and so does the quest set-up. Listed here up front, over all
// twenty levels, so that a scene's own test can insist there are none instead of relying on those fallbacks.
struct LevelSceneCheck {
    // One line per gap: the manager's in its field order, then the goal zones and checkpoints of each level's
    // content, then the quest's; empty for a fully wired scene.
    static std::vector<std::string> gaps(const GameManager& manager);
};
