// Loading the level scene "MainScene" headless, as the loading screen's switch does: its file read, parsed and
// built into objects until their created steps have run (the start steps come with the next frame, not counted).
#include "BenchUtil.h"
#include "GameTypes.h"
#include "platform/PlatformServices.h"
#include "platform/PlatformTypes.h"
#include "platform/core/Engine.h"
#include "platform/io/SceneFiles.h"
#include "platform/store/MemorySettingsStore.h"

#include <cstdio>
#include <memory>
#include <vector>

int main(int argc, char** argv) {
    const int loads = bench::intArg(argc, argv, "--loads", 30);
    mallard::Engine engine;
    mallard::registerPlatformTypes(engine.types());
    registerGameTypes(engine.types());
    engine.setSceneSource(std::make_unique<mallard::SceneFiles>(MALLARD_ASSET_DIR));
    mallard::installPlatformServices(engine, {.assetRoot = MALLARD_ASSET_DIR,
                                              .store = std::make_unique<mallard::MemorySettingsStore>(),
                                              .backends = mallard::headlessBackends()});
    std::vector<double> samples;
    samples.reserve(static_cast<size_t>(loads));
    for (int i = 0; i < loads; ++i) {
        const double t0 = bench::nowUs();
        if (!engine.loadSceneNow("MainScene")) return 1;
        samples.push_back((bench::nowUs() - t0) / 1000.0);
        engine.tick(1.0f / 60.0f); // the level starts, as it would on its first frame
    }
    const bench::Stats s = bench::stats(samples);
    std::printf("load_main_scene loads=%d median_ms=%.2f mean_ms=%.2f first_ms=%.2f objects=%d\n", loads, s.median,
                s.mean, samples.front(), engine.objectCount());
    return 0;
}
