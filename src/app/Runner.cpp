#include "app/Runner.h"

#include "GameTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/core/Log.h"
#include "platform/io/SceneFiles.h"
#include "platform/store/SqliteSettingsStore.h"
#include "platform/system/Application.h"

#include <CLI/CLI.hpp>
#include <bit>
#include <cstdio>
#include <functional>

namespace mallard {
namespace {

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

std::variant<RunOptions, int> parseArguments(int argc, char** argv) {
    RunOptions options;
    CLI::App app("Mallard: a duck's adventure in twenty levels", "mallard");
    app.add_flag("--headless", options.headless, "Run without a window: step frames and print a summary");
    app.add_option("--frames", options.frames, "Frames to run (headless default 60)")->check(CLI::NonNegativeNumber);
    app.add_option("--dt", options.dt, "Seconds per frame in headless runs")->check(CLI::Range(1e-4f, 1.0f));
    app.add_option("--scene", options.scene, "Scene to start in (default MainMenu)");
    app.add_option("--settings", options.settingsPath, "Settings file (default in the user's data folder)");
    app.add_option("--screenshot", options.screenshotPath, "Write a PNG of the last frame and exit (with --frames)");
    app.add_option("--assets", options.assetRoot, "Asset folder")->check(CLI::ExistingDirectory);
    try {
        app.parse(argc, argv);
    } catch (const CLI::ParseError& e) {
        return app.exit(e);
    }
    options.sceneGiven = app.count("--scene") > 0;
    if (options.headless && options.frames == 0) options.frames = 60;
    if (!options.screenshotPath.empty() && options.frames == 0) {
        std::fprintf(stderr, "mallard: --screenshot needs --frames N\n");
        return 2;
    }
    return options;
}

void installServices(Engine& engine, const RunOptions& options, Backends backends) {
    registerPlatformTypes(engine.types());
    registerGameTypes(engine.types());
    engine.setSceneSource(std::make_unique<SceneFiles>(options.assetRoot));
    installPlatformServices(
        engine, {.assetRoot = options.assetRoot,
                 .store = std::make_unique<SqliteSettingsStore>(SqliteSettingsStore::locate(options.settingsPath)),
                 .backends = std::move(backends)});
}

std::string startScene(const Engine& engine, const RunOptions& options) {
    const SceneSource& scenes = *engine.sceneSource();
    if (scenes.hasScene(options.scene)) return options.scene;
    if (!options.sceneGiven && scenes.hasScene(kSampleScene)) return kSampleScene;
    Log::error("scene \"" + options.scene + "\" is not in the build list");
    return {};
}

uint64_t stateHash(const Engine& engine) {
    uint64_t h = 14695981039346656037ull;
    for (const SceneObject* root : engine.roots())
        hashObject(h, *root);
    return h;
}

int runHeadless(const RunOptions& options) {
    Engine engine;
    installServices(engine, options, headlessBackends());
    const std::string scene = startScene(engine, options);
    if (scene.empty() || !engine.loadSceneNow(scene)) {
        std::fprintf(stderr, "mallard: cannot start scene \"%s\"\n", (scene.empty() ? options.scene : scene).c_str());
        return 2;
    }
    const Application& application = engine.service<Application>();
    int frames = 0;
    while (frames < options.frames && !application.isQuitRequested()) {
        engine.tick(options.dt);
        ++frames;
    }
    std::printf("mallard: scene=%s frames=%d dt=%.6f time=%.3f objects=%d hash=%016llx\n", engine.sceneName().c_str(),
                frames, static_cast<double>(options.dt), engine.time().time, engine.objectCount(),
                static_cast<unsigned long long>(stateHash(engine)));
    return 0;
}

} // namespace mallard
