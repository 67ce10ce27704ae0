// The soak: every scene of the build list in turn, each for a stay of game time, under random input (axes,
// buttons, keys, clicks on whatever buttons are visible), for a given number of frames. It fails when the live
// objects at the start of a stay differ from that scene's stay in the second round (by then every scene has
// made its persistent single instances, such as the menu's advert manager and music), or when resident memory grows by
// more than a small bound after the first minute. Run under the sanitizer build, it also fails on any sanitizer report.
#include "app/Runner.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/io/SceneFiles.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiService.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <random>
#include <unistd.h>

using namespace mallard;

namespace {

constexpr int kFirstMinuteFrames = 3600; // resident memory is measured from here on
constexpr double kMemoryBoundMb = 48.0;  // growth allowed after the first minute
constexpr float kDt = 1.0f / 60.0f;

const char* const kButtons[] = {"Jump", "Eating", "Fire1", "Fire2", "FlyUPButton", "FlyDownButton", "Sprint"};
const int32_t kKeys[] = {27, 'n', 'w', 'a', 's', 'd', ' ', 'e', 'j', 'k', 'r', 'f'};

double residentMb() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Random input, changed now and then as a person's would be rather than every frame.
class RandomPlayer {
public:
    explicit RandomPlayer(uint32_t seed) : random_(seed) {}

    void play(Engine& engine, ScriptedInputBackend& input) {
        using Device = ScriptedInputBackend::Device;
        if (chance(0.05)) {
            for (const char* axis : {"Horizontal", "Vertical"}) {
                const float value = std::uniform_real_distribution<float>(-1.0f, 1.0f)(random_);
                input.setAxis(axis, value, Device::Touch);
                input.setAxis(axis, value, Device::Engine);
            }
        }
        for (const char* button : kButtons)
            if (chance(0.02)) input.setButton(button, !chance(0.5));
        for (int32_t key : kKeys)
            if (chance(key == 27 ? 0.002 : 0.01)) input.setKey(key, chance(0.3));
        if (chance(0.01)) clickSomething(engine);
    }

private:
    bool chance(double p) { return std::bernoulli_distribution(p)(random_); }

    void clickSomething(Engine& engine) {
        UiService& ui = engine.service<UiService>();
        std::vector<Button*> visible;
        for (const UiElement& element : ui.elements(engine))
            if (element.button && element.button->isClickable()) visible.push_back(element.button);
        if (visible.empty()) return;
        ui.queueClick(*visible[std::uniform_int_distribution<size_t>(0, visible.size() - 1)(random_)]);
    }

    std::mt19937 random_;
};

std::string describe(const std::map<std::string, int>& live) {
    std::string text;
    for (const auto& [type, count] : live)
        text += " " + type + "=" + std::to_string(count);
    return text;
}

} // namespace

int main(int argc, char** argv) {
    const int frames = argc > 1 ? std::atoi(argv[1]) : 0;
    if (frames < 1) {
        std::fprintf(stderr, "usage: mallard_soak FRAMES [SEED] [STAY_FRAMES]\n");
        return 2;
    }
    const uint32_t seed = argc > 2 ? static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10)) : 1;
    const int stayFrames = argc > 3 ? std::max(2, std::atoi(argv[3])) : 1200; // 20 s of game time in each scene
    const std::filesystem::path settings =
        std::filesystem::temp_directory_path() / ("mallard-soak-" + std::to_string(getpid()) + ".db");
    RunOptions options;
    options.settingsPath = settings.string();
    auto input = std::make_shared<ScriptedInputBackend>();
    Backends backends = headlessBackends();
    backends.input = input;
    int failures = 0;
    double firstMinuteMb = 0.0;
    {
        Engine engine;
        installServices(engine, options, std::move(backends));
        const std::vector<std::string> scenes = static_cast<const SceneFiles&>(*engine.sceneSource()).sceneNames();
        std::map<std::string, std::map<std::string, int>>
            firstStay; // live objects at the start of each scene's second-round stay
        RandomPlayer player(seed);
        engine.loadSceneNow(scenes[0]);
        for (int frame = 0, stay = 0; frame < frames; ++frame) {
            if (frame % stayFrames == 1) {
                // The first frame of a stay: the previous scene is gone, this one's objects are built.
                const std::string& scene = scenes[static_cast<size_t>(stay) % scenes.size()];
                const auto live = engine.liveComponentsByType();
                const bool firstRound = static_cast<size_t>(stay) < scenes.size();
                const auto [first, isFirst] =
                    firstRound ? std::pair{firstStay.end(), false} : firstStay.emplace(scene, live);
                if (!firstRound && !isFirst && first->second != live) {
                    std::fprintf(
                        stderr,
                        "soak: frame %d: the live objects of %s differ from its second round:\n was%s\n now%s\n", frame,
                        scene.c_str(), describe(first->second).c_str(), describe(live).c_str());
                    ++failures;
                }
            }
            if (frame == kFirstMinuteFrames) firstMinuteMb = residentMb();
            player.play(engine, *input);
            engine.tick(kDt);
            if (frame % stayFrames == stayFrames - 1) {
                ++stay;
                input->releaseAll();
                engine.loadScene(scenes[static_cast<size_t>(stay) % scenes.size()]);
            }
        }
        const double endMb = residentMb();
        std::printf("soak: %d frames over %zu scenes (%d stays), resident memory %.1f MB after the first minute, "
                    "%.1f MB at the end\n",
                    frames, scenes.size(), frames / stayFrames, firstMinuteMb, endMb);
        if (frames > kFirstMinuteFrames && endMb > firstMinuteMb + kMemoryBoundMb) {
            std::fprintf(stderr, "soak: resident memory grew by %.1f MB after the first minute (bound %.0f MB)\n",
                         endMb - firstMinuteMb, kMemoryBoundMb);
            ++failures;
        }
    }
    std::filesystem::remove(settings);
    return failures == 0 ? 0 : 1;
}
