#pragma once

#include "support/GameWorld.h"

namespace mallard::test {

// The game as the program sets it up over the shipped assets: every component type of the platform and the game,
// the scene files of assets/scenes, and GameWorld's headless services. Scenes load by their build-list names
// (loadCount counts only scenes built in C++, so it stays 0 here). Nothing is loaded when the constructor returns.
class SceneFileWorld : public GameWorld {
public:
    explicit SceneFileWorld(float dt = 1.0f / 60.0f, const TestAdSettings& ads = {});
};

} // namespace mallard::test
