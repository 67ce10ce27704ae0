// N delayed calls requested (spread over 10 seconds of due times) and run, in all.
#include "BenchUtil.h"
#include "platform/core/Engine.h"

#include <cstdio>

namespace {

class Target : public mallard::Component {
    MALLARD_COMPONENT(Target)
    int64_t calls = 0;
    void Hit() { ++calls; }
};
// Registering the method under the name "Hit" is what lets invoke below ask for it by string.
MALLARD_DEFINE_COMPONENT(Target, {.methods = {mallard::method<&Target::Hit>("Hit")}});

} // namespace

int main(int argc, char** argv) {
    const int n = bench::intArg(argc, argv, "--n", 100000);
    mallard::Engine engine;
    Target& target = engine.createObject("target").addComponent<Target>();
    const double t0 = bench::nowUs();
    // Due times repeat every 600 calls, from 0 to 599/60 = 9.98 s, so with the default 100000
    // calls each due time is shared by about 167 of them.
    for (int i = 0; i < n; ++i)
        target.invoke("Hit", static_cast<float>(i % 600) / 60.0f);
    const double requested = bench::nowUs();
    // Simulated time advances as fast as the ticks run. The loop ends only when each request has
    // run.
    while (target.calls < n)
        engine.tick(1.0f / 60.0f);
    const double done = bench::nowUs();
    std::printf("delayed_calls n=%d request_ms=%.2f run_ms=%.2f total_ms=%.2f frames=%lld\n", n,
                (requested - t0) / 1000.0, (done - requested) / 1000.0, (done - t0) / 1000.0,
                static_cast<long long>(engine.time().frameCount));
    return 0;
}
