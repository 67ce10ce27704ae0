#include "app/Runner.h"

#include "GameTypes.h"
#include "app/TimelinePlayer.h"
#include "app/autoplay/Autoplayer.h"
#include "platform/PlatformTypes.h"
#include "platform/core/Log.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/io/SceneFiles.h"
#include "platform/store/SqliteSettingsStore.h"
#include "platform/system/Application.h"

#include <bit>
#include <cstdio>
#include <functional>

namespace mallard {
namespace {

constexpr const char* kMenuScene = "MainMenu";
constexpr const char* kSampleScene = "Sample";

void hashInto(uint64_t& h, uint64_t value) {
    // FNV-1a over 64-bit words.
    h ^= value;
    h *= 1099511628211ull;
}

void hashObject(uint64_t& h, const SceneObject& o) {
    hashInto(h, std::hash<std::string>{}(o.name));
    hashInto(h, o.activeSelf() ? 1 : 0);
    const glm::vec3 p = o.transform().position();
    const glm::quat r = o.transform().rotation();
    for (float f : {p.x, p.y, p.z, r.w, r.x, r.y, r.z})
        hashInto(h, std::bit_cast<uint32_t>(f));
    for (int i = 0; i < o.childCount(); ++i)
        hashObject(h, o.child(i));
}

} // namespace

void installServices(Engine& engine, const RunOptions& options, Backends backends) {
    registerPlatformTypes(engine.types());
    registerGameTypes(engine.types());
    engine.setSceneSource(std::make_unique<SceneFiles>(options.assetRoot));
    installPlatformServices(
        engine, {.assetRoot = options.assetRoot,
                 .store = std::make_unique<SqliteSettingsStore>(SqliteSettingsStore::locate(options.settingsPath)),
                 .backends = std::move(backends)});
}

std::string defaultStartScene(const SceneFiles& scenes) {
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
    const auto& scenes = static_cast<const SceneFiles&>(*engine.sceneSource());
    const std::string scene = startScene(engine, options);
    if (scenes.hasScene(scene)) return engine.loadSceneNow(scene);
    Log::error("scene \"" + scene + "\" is not in the build list; the scenes are: " + sceneList(scenes));
    return false;
}

uint64_t stateHash(const Engine& engine) {
    uint64_t h = 14695981039346656037ull;
    for (const SceneObject* root : engine.roots())
        hashObject(h, *root);
    return h;
}

std::optional<Timeline> readTimeline(const RunOptions& options) {
    std::vector<std::string> errors;
    std::optional<Timeline> timeline = Timeline::load(options.timelinePath, errors);
    for (const std::string& e : errors)
        std::fprintf(stderr, "mallard: %s\n", e.c_str());
    return timeline;
}

int runHeadless(const RunOptions& options) {
    std::optional<Timeline> timeline;
    if (!options.timelinePath.empty() && !(timeline = readTimeline(options))) return 2;
    Engine engine;
    Backends backends = headlessBackends();
    auto script = std::make_shared<ScriptedInputBackend>();
    backends.input = script;
    installServices(engine, options, std::move(backends));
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
        if (player) return player->beforeFrame();
        if (autoplayer) return autoplayer->beforeFrame() && (options.frames == 0 || frames < options.frames);
        return frames < options.frames;
    };
    while (!application.isQuitRequested() && more()) {
        engine.tick(options.dt);
        ++frames;
    }
    // With a timeline, stdout holds only its dumps, one JSON object a line.
    std::fprintf(player || autoplayer ? stderr : stdout,
                 "mallard: scene=%s frames=%d dt=%.6f time=%.3f objects=%d hash=%016llx\n", engine.sceneName().c_str(),
                 frames, static_cast<double>(options.dt), engine.time().time, engine.objectCount(),
                 static_cast<unsigned long long>(stateHash(engine)));
    if (autoplayer) return autoplayer->exitCode();
    return player && player->problems() > 0 ? 1 : 0;
}

} // namespace mallard
