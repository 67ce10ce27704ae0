// Frame rate of the shipped level scene "MainScene" in the desktop shell at 1280x720: loaded from its file with a
// stored level, the autoplayer confirming the opening panel and steering the duck, so the camera follows it as it
// would follow a player. Each frame is stepped at 1/60 s, drawn and finished (glFinish): what a player sees with
// vsync off. The same frames are drawn at each graphics quality (the autoplayer and the engine are deterministic),
// or, with --effects 1, with every effect but the edge filter, then with one effect off (or the filter on, or a
// lower resolution) at a time; --run NAME measures one of them only. Run under LP_NUM_THREADS=N to choose Mesa's
// software render threads.
#include "ShellFrame.h"
#include "app/autoplay/Autoplayer.h"
#include "app/shell/Shell.h"
#include "options/GameSettings.h"
#include "platform/store/SettingsStore.h"

#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

namespace {

using namespace mallard;

struct Run {
    std::string name;
    GraphicsQuality quality = GraphicsQuality::High;
    std::optional<RenderOptions> options; // instead of the quality's own
};

struct Times {
    int frames = 0;
    double meanMs = 0, medianMs = 0, submitMs = 0, finishMs = 0;
};

constexpr int kWarmFrames = 30; // drawn before measuring: Mesa compiles shader variants on their first use

// Steps `skip` frames into the level (drawing the last few), then measures `frames` more; nullopt when the shell or
// the scene failed, or the level ended first.
std::optional<Times> measure(const Run& run, int level, int skip, int frames) {
    const bench::FreshFolder folder(std::filesystem::temp_directory_path(), "mallard-render-level");
    if (folder.path().empty()) return std::nullopt;
    RunOptions options;
    options.scene = "MainScene";
    options.sceneGiven = true;
    options.settingsPath = (folder.path() / "settings.db").string();
    Shell shell(options, {.windowSize = {1280, 720},
                          .dialect = GlDialect::Core33,
                          .vsync = false,
                          .adaptiveQuality = false,
                          .renderOverride = run.options});
    if (!shell.ok()) return std::nullopt;
    SettingsStore& store = shell.engine().service<SettingsStore>();
    GameSettings settings;
    settings.quality = run.quality;
    if (!store.setInt("Level", level) || !store.setInt("SavedLevel", level) || !store.setInt("Tutorial", 1) ||
        !settings.write(store) || !shell.loadStartScene())
        return std::nullopt;
    Autoplayer player(shell.engine(), shell.script(), {.levels = 1, .out = nullptr});
    std::vector<double> samples;
    double submit = 0, finish = 0;
    for (int i = 0; i < skip + frames; ++i) {
        const double t0 = bench::nowUs();
        if (!player.beforeFrame() || !shell.step(1.0f / 60.0f)) return std::nullopt;
        if (i < skip - kWarmFrames) continue;
        const bench::DrawTimes drawn = bench::drawAndFinish(shell);
        if (i < skip) continue;
        samples.push_back((bench::nowUs() - t0) / 1000.0);
        submit += drawn.submit / 1000.0;
        finish += drawn.finish / 1000.0;
    }
    const bench::Stats s = bench::stats(samples);
    const double n = static_cast<double>(samples.size());
    return Times{static_cast<int>(samples.size()), s.mean, s.median, submit / n, finish / n};
}

std::vector<Run> effectRuns() {
    const RenderOptions all = renderOptionsOf(QualityTier::Medium); // every effect, without the edge filter
    auto without = [&](const char* name, auto change) {
        RenderOptions o = all;
        change(o);
        return Run{name, GraphicsQuality::Medium, o};
    };
    return {
        Run{"all", GraphicsQuality::Medium, all},
        without("no_shadows", [](RenderOptions& o) { o.shadows = false; }),
        without("no_waves", [](RenderOptions& o) { o.waterWaves = false; }),
        without("no_sway", [](RenderOptions& o) { o.foliageSway = false; }),
        without("no_terrain_blend", [](RenderOptions& o) { o.terrainBlend = false; }),
        without("no_particles", [](RenderOptions& o) { o.particles = false; }),
        without("no_fog", [](RenderOptions& o) { o.fog = false; }),
        without("no_sky", [](RenderOptions& o) { o.sky = false; }),
        without("edge_filter", [](RenderOptions& o) { o.smoothEdges = true; }),
        without("scale_0.75", [](RenderOptions& o) { o.scale = 0.75f; }),
        without("scale_0.5", [](RenderOptions& o) { o.scale = 0.5f; }),
    };
}

} // namespace

int main(int argc, char** argv) {
    const int frames = bench::intArg(argc, argv, "--frames", 240);
    const int skip = bench::intArg(argc, argv, "--skip", 300); // past the opening panel, its fade and the take-off
    const int rounds = bench::intArg(argc, argv, "--rounds", 1);
    const bool effects = bench::intArg(argc, argv, "--effects", 0) != 0;
    const int onlyLevel = bench::intArg(argc, argv, "--level", -1);
    // A flight among coins, and the pond.
    const std::vector<int> levels = onlyLevel >= 0 ? std::vector<int>{onlyLevel} : std::vector<int>{1, 7};
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    const char* only = bench::textArg(argc, argv, "--run", "");
    std::vector<Run> runs = effects ? effectRuns()
                                    : std::vector<Run>{{"low", GraphicsQuality::Low, std::nullopt},
                                                       {"medium", GraphicsQuality::Medium, std::nullopt},
                                                       {"high", GraphicsQuality::High, std::nullopt}};
    if (*only) std::erase_if(runs, [&](const Run& r) { return r.name != only; });
    if (runs.empty()) {
        std::fprintf(stderr, "render_level: no run is called %s\n", only);
        return 2;
    }
    const char* threads = std::getenv("LP_NUM_THREADS");
    // The first shell of a process draws slower (the system's GL warming up): one short run is thrown away. Each
    // round then takes every run in turn, so the machine's load falls on all of them alike.
    measure(runs.front(), levels.front(), skip, kWarmFrames);
    for (int round = 0; round < rounds; ++round)
        for (const int level : levels)
            for (const Run& run : runs) {
                const std::optional<Times> t = measure(run, level, skip, frames);
                if (!t) {
                    std::fprintf(stderr, "render_level: level %d at %s could not be drawn for %d frames\n", level,
                                 run.name.c_str(), skip + frames);
                    return 1;
                }
                std::printf("render_level level=%d run=%s frames=%d lp_threads=%s mean_ms=%.2f median_ms=%.2f "
                            "fps=%.1f submit_ms=%.2f finish_ms=%.2f\n",
                            level, run.name.c_str(), t->frames, threads ? threads : "default", t->meanMs, t->medianMs,
                            1000.0 / t->meanMs, t->submitMs, t->finishMs);
                std::fflush(stdout);
            }
    return 0;
}
