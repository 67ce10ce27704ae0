#pragma once

#include "platform/adsdk/TestAdNetworks.h"
#include "platform/audio/Mixer.h"
#include "platform/core/Engine.h"
#include "platform/input/InputBackend.h"
#include "platform/system/UrlOpener.h"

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

// What differs between a headless run and the desktop shell: where input comes from, where sound goes, how links
// open and whether full-screen adverts close by themselves.
struct Backends {
    std::shared_ptr<InputBackend> input;
    std::unique_ptr<Mixer> mixer;
    std::unique_ptr<UrlOpener> urlOpener;
    TestAdSettings ads;
};
// Scripted (silent) input, a recording mixer and URL opener, adverts that close after a while.
Backends headlessBackends();

// Every component type of the platform and the game, and every service the game needs, in frame order: input,
// then UI clicks, then callbacks handed to the main thread (all phase 1); physics (phase 3); animation (end of
// frame); and the store, sounds, ads, links and quit.
void installServices(Engine& engine, const RunOptions& options, Backends backends);

// The scene to start with: the one asked for; without --scene, "MainMenu", or the sample scene until the menu
// scene exists. Empty (and logged) when the asked-for scene is not in the build list.
std::string startScene(const Engine& engine, const RunOptions& options);

// A hash of every object's name, active flag and world placement: equal runs give equal hashes.
uint64_t stateHash(const Engine& engine);

// Steps the start scene for options.frames frames at options.dt and prints one summary line.
int runHeadless(const RunOptions& options);

} // namespace mallard
