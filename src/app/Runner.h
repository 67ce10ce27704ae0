#pragma once

#include "app/CommandLine.h"
#include "app/StateHash.h"
#include "app/Timeline.h"
#include "platform/PlatformServices.h"
#include "platform/core/Engine.h"

#include <cstdint>
#include <optional>
#include <string>

namespace mallard {

class SceneFiles;

// Every component type of the platform and the game, the scene files of the asset folder, the settings file, and
// the platform's services (installPlatformServices).
// A store given replaces the settings file.
void installServices(Engine& engine, const RunOptions& options, Backends backends,
                     std::unique_ptr<SettingsStore> store = nullptr);

// The scene a run starts in without --scene: "MainMenu", or the sample scene until the menu scene exists.
std::string defaultStartScene(const SceneFiles& scenes);
// The names of the scenes in the build list, for messages: "MainMenu, Sample", or "none". Names that load the same
// file are one scene, its other names beside it: "LevelSelector (also called LevelSlector)".
std::string sceneList(const SceneFiles& scenes);
// The scene to start with: the one asked for, else the default.
std::string startScene(const Engine& engine, const RunOptions& options);
// Loads the start scene now. False when it is not in the build list (logged with the names of the scenes there
// are) or cannot be built (logged).
bool loadStartScene(Engine& engine, const RunOptions& options);

// With --autoplay, which resumes from the stored progress: "" while the store leaves a level to play, else the line
// saying that every level is already won there, naming the settings file.
std::string autoplayHasNothingLeft(const Engine& engine, const RunOptions& options);

// The timeline of --timeline, or nullopt with each of its problems printed on stderr.
std::optional<Timeline> readTimeline(const RunOptions& options);

// Steps the start scene for options.frames frames at options.dt and prints one summary line; with a timeline, plays
// it to its end instead (its dumps on stdout, the summary on stderr) and exits 1 if it met a problem. --record
// records the run; a --replay plays its file's frames at their dts, checking each.
int runHeadless(const RunOptions& options);

} // namespace mallard
