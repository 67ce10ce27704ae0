#include "app/Runner.h"

#include "GameTypes.h"
#include "app/ReplaySession.h"
#include "app/ReportingSettingsStore.h"
#include "app/StopSignals.h"
#include "app/TimelinePlayer.h"
#include "app/autoplay/Autoplayer.h"
#include "level_flow/LevelTable.h"
#include "level_flow/StoredProgress.h"
#include "platform/PlatformTypes.h"
#include "platform/core/Log.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/io/FileReader.h"
#include "platform/io/SceneFiles.h"
#include "platform/store/SqliteSettingsStore.h"
#include "platform/system/Application.h"

#include <algorithm>
#include <csignal>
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
    // Names that load the same file are one scene: the first, with its other names beside it.
    std::vector<std::pair<std::filesystem::path, std::vector<std::string>>> byFile;
    for (const std::string& name : scenes.sceneNames()) {
        const std::filesystem::path file = scenes.sceneFile(name);
        const auto same = std::ranges::find(byFile, file, &decltype(byFile)::value_type::first);
        if (same == byFile.end())
            byFile.push_back({file, {name}});
        else
            same->second.push_back(name);
    }
    std::string list;
    for (const auto& [file, names] : byFile) {
        list += (list.empty() ? "" : ", ") + names.front();
        for (size_t i = 1; i < names.size(); ++i)
            list += (i == 1 ? " (also called " : ", ") + names[i] + (i + 1 == names.size() ? ")" : "");
    }
    return list.empty() ? "none" : list;
}

std::string startScene(const Engine& engine, const RunOptions& options) {
    // installServices gave the engine scene files.
    return options.sceneGiven ? options.scene
                              : defaultStartScene(static_cast<const SceneFiles&>(*engine.sceneSource()));
}

bool loadStartScene(Engine& engine, const RunOptions& options) {
    const auto& scenes = static_cast<const SceneFiles&>(*engine.sceneSource());
    const std::string scene = startScene(engine, options);
    if (scenes.hasScene(scene)) return engine.loadSceneNow(scene);
    Log::error("scene \"" + printable(scene) + "\" is not in the build list; the scenes are: " + sceneList(scenes));
    return false;
}

std::string autoplayHasNothingLeft(const Engine& engine, const RunOptions& options) {
    if (!options.autoplay ||
        engine.service<SettingsStore>().getInt(StoredProgress::SavedLevel) < LevelTable::kLevelCount)
        return {};
    return "every level is already won in " + printable(SqliteSettingsStore::locate(options.settingsPath).string()) +
           "; --autoplay resumes from the stored progress, so it has no level left to play (give it a new "
           "--settings file)";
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
    const StopSignals signals;
    ReplaySession session;
    if (const std::string error = session.prepare(asked); !error.empty()) {
        std::fprintf(stderr, "mallard: %s\n", error.c_str());
        return 2;
    }
    const RunOptions options = session.runOptions(asked);
    std::optional<Timeline> timeline;
    if (!options.timelinePath.empty() && !(timeline = readTimeline(options))) return 2;
    Engine engine;
    Backends backends = headlessBackends();
    auto script = std::make_shared<ScriptedInputBackend>();
    backends.input = session.input(script);
    installServices(engine, options, std::move(backends), session.store());
    if (const std::string done = autoplayHasNothingLeft(engine, options); !done.empty()) {
        std::fprintf(stderr, "mallard: %s\n", done.c_str());
        return 2;
    }
    if (!session.start(engine, startScene(engine, options))) return 2;
    std::optional<TimelinePlayer> player; // from before the start scene, so its log dumps see the scene's first lines
    if (timeline) player.emplace(engine, *script, std::move(*timeline), options.timelinePath);
    std::optional<Autoplayer> autoplayer;
    if (options.autoplay) autoplayer.emplace(engine, *script, AutoplaySettings{.levels = options.autoplayLevels});
    if (!loadStartScene(engine, options)) {
        std::fprintf(stderr, "mallard: cannot start scene \"%s\"\n", printable(startScene(engine, options)).c_str());
        return 2;
    }
    const Application& application = engine.service<Application>();
    int frames = 0;
    // An autoplay run ends with its levels (each has a time limit), or at --frames if given.
    const auto more = [&] {
        if (player) return player->beforeFrame();
        if (autoplayer) return autoplayer->beforeFrame() && (options.frames == 0 || frames < options.frames);
        return options.frames == 0 || frames < options.frames;
    };
    bool goesOn = true;
    while (goesOn && !application.isQuitRequested() && !StopSignals::caught() && more()) {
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
    if (const int signal = StopSignals::caught()) {
        std::fprintf(stderr, "mallard: stopped by %s at the end of frame %d\n", signal == SIGINT ? "SIGINT" : "SIGTERM",
                     frames);
        return StopSignals::exitStatus(signal);
    }
    if (autoplayer) return std::max(autoplayer->exitCode(), replayed);
    return player && player->problems() > 0 ? 1 : replayed;
}

} // namespace mallard
