/*
 * Sets up an engine's services from the run options, chooses and loads the start scene, and steps
 * a whole run in a loop. In runHeadless the session comes first: the options it hands back replace
 * those asked for, and it supplies the store and the input. The timeline or autoplay player then
 * feeds the shared scripted input before each tick. A run that cannot start returns 2; otherwise
 * the exit code comes from the player and from the session's finish.
 */
#include "app/Runner.h"

#include "GameTypes.h"
#include "app/ReplaySession.h"
#include "app/ReportingSettingsStore.h"
#include "app/TimelinePlayer.h"
#include "app/autoplay/Autoplayer.h"
#include "platform/PlatformTypes.h"
#include "platform/core/Log.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/io/SceneFiles.h"
#include "platform/store/SqliteSettingsStore.h"
#include "platform/system/Application.h"

#include <algorithm>
#include <cstdio>

namespace mallard {
namespace {

constexpr const char* kMenuScene = "MainMenu";
constexpr const char* kSampleScene = "Sample";

} // namespace

void installServices(Engine& engine, const RunOptions& options, Backends backends,
                     std::unique_ptr<SettingsStore> store) {
    // The settings file is located and opened only when no store was given, so a session's own
    // store keeps the run away from it.
    if (!store) store = std::make_unique<SqliteSettingsStore>(SqliteSettingsStore::locate(options.settingsPath));
    // Wrapped after the choice above, so a store that was passed in is reported too.
    if (options.printWrites) store = std::make_unique<ReportingSettingsStore>(std::move(store), stderr);
    registerPlatformTypes(engine.types());
    registerGameTypes(engine.types());
    engine.setSceneSource(std::make_unique<SceneFiles>(options.assetRoot));
    installPlatformServices(
        engine, {.assetRoot = options.assetRoot, .store = std::move(store), .backends = std::move(backends)});
}

std::string defaultStartScene(const SceneFiles& scenes) {
    // With neither scene in the list the answer is still "MainMenu", so the error in
    // loadStartScene names that one.
    return !scenes.hasScene(kMenuScene) && scenes.hasScene(kSampleScene) ? kSampleScene : kMenuScene;
}

std::string sceneList(const SceneFiles& scenes) {
    std::string list;
    for (const std::string& name : scenes.sceneNames())
        list += (list.empty() ? "" : ", ") + name;
    return list.empty() ? "none" : list;
}

std::string startScene(const Engine& engine, const RunOptions& options) {
    // installServices gave the engine scene files.
    return options.sceneGiven ? options.scene
                              : defaultStartScene(static_cast<const SceneFiles&>(*engine.sceneSource()));
}

bool loadStartScene(Engine& engine, const RunOptions& options) {
    // The cast is unchecked: it holds only because installServices set a SceneFiles as the scene
    // source, so that must run first.
    const auto& scenes = static_cast<const SceneFiles&>(*engine.sceneSource());
    const std::string scene = startScene(engine, options);
    if (scenes.hasScene(scene)) return engine.loadSceneNow(scene);
    Log::error("scene \"" + scene + "\" is not in the build list; the scenes are: " + sceneList(scenes));
    return false;
}

std::optional<Timeline> readTimeline(const RunOptions& options) {
    // A file that cannot be read leaves this empty, because load logs that case itself; the loop
    // then prints nothing.
    std::vector<std::string> errors;
    std::optional<Timeline> timeline = Timeline::load(options.timelinePath, errors);
    for (const std::string& e : errors)
        std::fprintf(stderr, "mallard: %s\n", e.c_str());
    return timeline;
}

int runHeadless(const RunOptions& asked) {
    ReplaySession session;
    if (const std::string error = session.prepare(asked); !error.empty()) {
        std::fprintf(stderr, "mallard: %s\n", error.c_str());
        return 2;
    }
    const RunOptions options = session.runOptions(asked);
    std::optional<Timeline> timeline;
    // Read before the engine exists, so a bad timeline ends the run before any service or settings
    // store is set up.
    if (!options.timelinePath.empty() && !(timeline = readTimeline(options))) return 2;
    Engine engine;
    Backends backends = headlessBackends();
    // One object with two users: the session gets it as an input source, and the players below set
    // its axes, buttons and keys.
    auto script = std::make_shared<ScriptedInputBackend>();
    backends.input = session.input(script);
    installServices(engine, options, std::move(backends), session.store());
    if (!session.start(engine, startScene(engine, options))) return 2;
    std::optional<TimelinePlayer> player; // from before the start scene, so its log dumps see the scene's first lines
    if (timeline) player.emplace(engine, *script, std::move(*timeline), options.timelinePath);
    std::optional<Autoplayer> autoplayer;
    if (options.autoplay) autoplayer.emplace(engine, *script, AutoplaySettings{.levels = options.autoplayLevels});
    if (!loadStartScene(engine, options)) {
        std::fprintf(stderr, "mallard: cannot start scene \"%s\"\n", startScene(engine, options).c_str());
        return 2;
    }
    const Application& application = engine.service<Application>();
    int frames = 0;
    // An autoplay run ends with its levels (each has a time limit), or at --frames if given.
    const auto more = [&] {
        // A timeline alone decides when its run ends; options.frames is not looked at.
        if (player) return player->beforeFrame();
        // beforeFrame stands first so that it also runs on the pass that meets the frame limit. A
        // limit of 0 means none.
        if (autoplayer) return autoplayer->beforeFrame() && (options.frames == 0 || frames < options.frames);
        return options.frames == 0 || frames < options.frames;
    };
    bool goesOn = true;
    // more() stands last because it has effects: it sends the input for the coming frame. After a
    // quit request or a session that ended, it is not called.
    while (goesOn && !application.isQuitRequested() && more()) {
        const float dt = session.beginFrame(engine, options.dt);
        engine.tick(dt);
        ++frames;
        goesOn = session.endFrame(engine, dt);
    }
    // With a timeline, stdout holds only its dumps, one JSON object a line.
    std::fprintf(player || autoplayer ? stderr : stdout,
                 "mallard: scene=%s frames=%d dt=%.6f time=%.3f objects=%d hash=%016llx\n", engine.sceneName().c_str(),
                 frames, static_cast<double>(options.dt), engine.time().time, engine.objectCount(),
                 static_cast<unsigned long long>(stateHash(engine)));
    const int replayed = session.finish();
    if (autoplayer) return std::max(autoplayer->exitCode(), replayed);
    // One or more timeline problems give 1, whatever finish returned.
    return player && player->problems() > 0 ? 1 : replayed;
}

} // namespace mallard
