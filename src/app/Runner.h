#pragma once

#include "platform/PlatformServices.h"
#include "platform/core/Engine.h"

#include <cstdint>
#include <filesystem>
#include <string>
#include <variant>

namespace mallard {

// What the command line asked for.
struct RunOptions {
    bool headless = false;
    int frames = 0; // 0: until the window closes (headless runs default to 60)
    float dt = 1.0f / 60.0f;
    std::string scene = "MainMenu";
    bool sceneGiven = false;
    std::string settingsPath;
    std::string screenshotPath;
    std::filesystem::path assetRoot = MALLARD_ASSET_DIR;
};

// The options, or the exit code to leave with (help printed, or a bad argument reported).
std::variant<RunOptions, int> parseArguments(int argc, char** argv);

// Every component type of the platform and the game, the scene files of the asset folder, the settings file, and
// the platform's services (installPlatformServices).
void installServices(Engine& engine, const RunOptions& options, Backends backends);

// The scene to start with: the one asked for; without --scene, "MainMenu", or the sample scene until the menu
// scene exists. Empty (and logged) when the asked-for scene is not in the build list.
std::string startScene(const Engine& engine, const RunOptions& options);

// A hash of every object's name, active flag and world placement: equal runs give equal hashes.
uint64_t stateHash(const Engine& engine);

// Steps the start scene for options.frames frames at options.dt and prints one summary line.
int runHeadless(const RunOptions& options);

} // namespace mallard
