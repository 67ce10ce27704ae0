// Idle frame with N objects, each with one component whose per-frame step increments a counter, and the time to
// build those objects from a scene file until their start steps have run. allocations counts the heap allocations
// of the measured idle frames (a steady frame should make none).
#include "BenchUtil.h"
#include "CountingAllocator.h"
#include "platform/core/Engine.h"
#include "platform/io/SceneReader.h"

#include <cstdio>

namespace {

class Counter : public mallard::Component {
    MALLARD_COMPONENT(Counter)
    int32_t count = 0;
    bool started = false;
    void start() override { started = true; }
    void update() override { ++count; }
};
MALLARD_DEFINE_COMPONENT(Counter, {.fields = {mallard::field<&Counter::count>("count")}});

std::string sceneText(int n) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < n; ++i) {
        text += i ? "," : "";
        text += R"({"name": "o)" + std::to_string(i) + R"(", "position": [)" + std::to_string(i % 100) +
                R"(, 0, 1], "components": [{"type": "Counter"}]})";
    }
    return text + "]}";
}

} // namespace

int main(int argc, char** argv) {
    const int n = bench::intArg(argc, argv, "--n", 5000);
    const int frames = bench::intArg(argc, argv, "--frames", 600);
    const std::string text = sceneText(n);

    mallard::Engine engine;
    engine.types().add(Counter::staticType());
    const double buildStart = bench::nowUs();
    mallard::SceneReader reader(engine, "generated.json");
    if (!reader.read(text, false)) return 1;
    while (!reader.build(static_cast<size_t>(n))) {
    }
    for (auto& root : reader.takeRoots())
        engine.adopt(std::move(root));
    engine.tick(1.0f / 60.0f); // start steps run here
    const double buildMs = (bench::nowUs() - buildStart) / 1000.0;

    std::vector<double> samples;
    samples.reserve(static_cast<size_t>(frames));
    const uint64_t allocationsBefore = bench::allocationCount();
    for (int i = 0; i < frames; ++i) {
        const double t0 = bench::nowUs();
        engine.tick(1.0f / 60.0f);
        samples.push_back(bench::nowUs() - t0);
    }
    const uint64_t allocations = bench::allocationCount() - allocationsBefore;
    const Counter* any = engine.findFirstOfType<Counter>();
    if (!any || any->count != frames + 1) return 1;
    const bench::Stats s = bench::stats(samples);
    std::printf("idle_objects n=%d frames=%d mean_us=%.1f median_us=%.1f build_ms=%.2f allocations=%llu\n", n, frames,
                s.mean, s.median, buildMs, static_cast<unsigned long long>(allocations));
    return 0;
}
