// The arena workload, built to run side by side with the same workload on other engines:
// a 120 x 1 x 120 floor, 50 walls, N trigger boxes and N capsule characters walking to random targets,
// each casting one ray ahead per frame. Prints
//   arena n=N frames=600 mean_us=X median_us=Y entries=E ray_hits=H allocations=A
// then the cost of 10,000 ray casts against the same world, 1 m long (as the capsules cast) and 10 m long:
//   arena_rays n=N rays=10000 length_m=L median_us=X hits=H
// Counts cover the 600 measured frames, after 60 frames of warm-up; allocations are the heap allocations made in
// them (a steady frame should make none). positions is a hash of the capsules' final positions, bit for bit: a
// change that must not alter the moves keeps it.

#include "CountingAllocator.h"
#include "platform/core/Engine.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <numeric>
#include <vector>

using namespace mallard;

namespace {

constexpr float kDt = 1.0f / 60.0f;
constexpr int kWarmUpFrames = 60, kMeasuredFrames = 600, kWalls = 50, kRays = 10000, kRayBatches = 5;
constexpr float kSpeed = 3.0f, kGravity = 9.8f, kRadius = 0.3f, kHeight = 1.6f;

// s = s * 1664525 + 1013904223 mod 2^32 from 12345; each value is s / 2^32.
struct Lcg {
    uint32_t s = 12345u;
    double next() {
        s = s * 1664525u + 1013904223u;
        return s / 4294967296.0;
    }
    float uniform(float lo, float hi) { return static_cast<float>(lo + (hi - lo) * next()); }
};

struct Counters {
    Lcg rng;
    long entries = 0, exits = 0, rayHits = 0;
};
Counters* counters = nullptr;

class ArenaTrigger : public Component {
    MALLARD_COMPONENT(ArenaTrigger)
public:
    void onTriggerEnter(SceneObject&) override { ++counters->entries; }
    void onTriggerExit(SceneObject&) override { ++counters->exits; }
};
MALLARD_DEFINE_COMPONENT(ArenaTrigger, {});

// Walks to its target at 3 m/s under gravity, picks a new target within 0.5 m or after 240 frames, and casts
// a ray 1 m ahead.
class ArenaWalker : public Component {
    MALLARD_COMPONENT(ArenaWalker)
public:
    glm::vec3 target{0.0f};

    void pickTarget() {
        target.x = counters->rng.uniform(-49, 49);
        target.z = counters->rng.uniform(-49, 49);
        framesOnTarget_ = 0;
    }
    void start() override { controller_ = getComponent<CharacterController>(); }
    void update() override {
        glm::vec3 ahead = target - transform().position();
        ahead.y = 0.0f;
        const float far = std::sqrt(ahead.x * ahead.x + ahead.z * ahead.z);
        ahead = far > 1e-6f ? ahead / far : glm::vec3(0.0f);
        if (controller_->isGrounded()) verticalSpeed_ = 0.0f;
        verticalSpeed_ -= kGravity * kDt;
        controller_->move(ahead * (kSpeed * kDt) + glm::vec3(0.0f, verticalSpeed_ * kDt, 0.0f));
        const glm::vec3 p = transform().position();
        const float dx = target.x - p.x, dz = target.z - p.z;
        if (++framesOnTarget_ >= 240 || dx * dx + dz * dz < 0.25f) pickTarget();
        if (far > 1e-6f && physics_->raycast(p, ahead, 1.0f)) ++counters->rayHits;
    }
    PhysicsWorld* physics_ = nullptr;

private:
    CharacterController* controller_ = nullptr;
    float verticalSpeed_ = 0.0f;
    int framesOnTarget_ = 0;
};
MALLARD_DEFINE_COMPONENT(ArenaWalker, {});

struct Wall {
    float x, z, hx, hz;
};

void staticBox(Engine& engine, const char* name, const glm::vec3& center, const glm::vec3& size, bool trigger) {
    SceneObject& o = engine.createObject(name);
    o.transform().localPosition = center;
    BoxCollider& box = o.addComponent<BoxCollider>();
    box.size = size;
    box.isStatic = true;
    box.isTrigger = trigger;
    box.setEnabled(false); // rejoin with the fields set
    box.setEnabled(true);
    if (trigger) o.addComponent<ArenaTrigger>();
}

bool nearAWall(const std::vector<Wall>& walls, float x, float z) {
    return std::any_of(walls.begin(), walls.end(), [&](const Wall& w) {
        const float dx = std::max(std::abs(x - w.x) - w.hx, 0.0f), dz = std::max(std::abs(z - w.z) - w.hz, 0.0f);
        return dx * dx + dz * dz < 0.6f * 0.6f;
    });
}

// FNV-1a over the bits of every walker's position.
uint64_t positionHash(const std::vector<ArenaWalker*>& walkers) {
    uint64_t h = 1469598103934665603ull;
    for (const ArenaWalker* w : walkers) {
        const glm::vec3 p = w->transform().position();
        uint32_t bits[3];
        std::memcpy(bits, &p, sizeof bits);
        for (uint32_t b : bits)
            h = (h ^ b) * 1099511628211ull;
    }
    return h;
}

std::vector<ArenaWalker*> build(Engine& engine, PhysicsWorld& physics, int n) {
    staticBox(engine, "Floor", {0, -0.5f, 0}, {120, 1, 120}, false);
    std::vector<Wall> walls;
    for (int i = 0; i < kWalls; ++i) {
        Wall w;
        w.x = counters->rng.uniform(-45, 45);
        w.z = counters->rng.uniform(-45, 45);
        w.hx = counters->rng.uniform(0.5f, 4);
        w.hz = counters->rng.uniform(0.5f, 4);
        walls.push_back(w);
        staticBox(engine, "Wall", {w.x, 1.5f, w.z}, {2 * w.hx, 3, 2 * w.hz}, false);
    }
    for (int i = 0; i < n; ++i) {
        const float x = counters->rng.uniform(-49, 49), z = counters->rng.uniform(-49, 49);
        staticBox(engine, "Trigger", {x, 1, z}, {2, 2, 2}, true);
    }
    const int side = static_cast<int>(std::ceil(std::sqrt(2.0 * n)));
    std::vector<ArenaWalker*> walkers;
    for (int iz = 0; iz < side && static_cast<int>(walkers.size()) < n; ++iz)
        for (int ix = 0; ix < side && static_cast<int>(walkers.size()) < n; ++ix) {
            const float x = -48 + 96 * (ix + 0.5f) / side, z = -48 + 96 * (iz + 0.5f) / side;
            if (nearAWall(walls, x, z)) continue;
            SceneObject& o = engine.createObject("Walker");
            o.transform().localPosition = {x, kHeight / 2, z};
            CharacterController& c = o.addComponent<CharacterController>();
            c.radius = kRadius;
            c.height = kHeight;
            c.setEnabled(false);
            c.setEnabled(true);
            ArenaWalker& walker = o.addComponent<ArenaWalker>();
            walker.physics_ = &physics;
            walkers.push_back(&walker);
        }
    if (static_cast<int>(walkers.size()) < n) {
        std::fprintf(stderr, "arena: only %zu free cells for %d capsules\n", walkers.size(), n);
        std::exit(1);
    }
    for (ArenaWalker* w : walkers)
        w->pickTarget();
    return walkers;
}

int parseN(int argc, char** argv) {
    for (int i = 1; i + 1 < argc; ++i)
        if (std::strcmp(argv[i], "--n") == 0) return std::atoi(argv[i + 1]);
    return 100;
}

} // namespace

int main(int argc, char** argv) {
    const int n = parseN(argc, argv);
    if (n <= 0) {
        std::fprintf(stderr, "usage: arena --n N (N > 0)\n");
        return 1;
    }
    Counters state;
    counters = &state;
    Engine engine;
    PhysicsWorld& physics = engine.addService(std::make_unique<PhysicsWorld>());
    const std::vector<ArenaWalker*> walkers = build(engine, physics, n);

    using Clock = std::chrono::steady_clock;
    for (int i = 0; i < kWarmUpFrames; ++i)
        engine.tick(kDt);
    state.entries = state.exits = state.rayHits = 0;
    std::vector<double> frameUs;
    frameUs.reserve(kMeasuredFrames);
    const uint64_t allocationsBefore = bench::allocationCount();
    for (int i = 0; i < kMeasuredFrames; ++i) {
        const auto t0 = Clock::now();
        engine.tick(kDt);
        frameUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
    }
    const uint64_t allocations = bench::allocationCount() - allocationsBefore;
    const double mean = std::accumulate(frameUs.begin(), frameUs.end(), 0.0) / frameUs.size();
    std::nth_element(frameUs.begin(), frameUs.begin() + frameUs.size() / 2, frameUs.end());
    std::printf("arena n=%d frames=%d mean_us=%.1f median_us=%.1f entries=%ld ray_hits=%ld allocations=%llu "
                "positions=%016llx\n",
                n, kMeasuredFrames, mean, frameUs[frameUs.size() / 2], state.entries, state.rayHits,
                static_cast<unsigned long long>(allocations), static_cast<unsigned long long>(positionHash(walkers)));

    // Rays through the same world from capsule height in random level directions.
    std::vector<glm::vec3> origins, directions;
    for (int i = 0; i < kRays; ++i) {
        origins.push_back({state.rng.uniform(-49, 49), kHeight / 2, state.rng.uniform(-49, 49)});
        const float angle = state.rng.uniform(0, 6.2831853f);
        directions.push_back({std::cos(angle), 0.0f, std::sin(angle)});
    }
    // Five batches of the same rays at each length; the median batch is reported, as a shared machine's load
    // comes and goes.
    for (const float length : {1.0f, 10.0f}) {
        long hits = 0;
        std::vector<double> batchUs;
        for (int batch = 0; batch < kRayBatches; ++batch) {
            hits = 0;
            const auto t0 = Clock::now();
            for (int i = 0; i < kRays; ++i)
                hits += physics.raycast(origins[i], directions[i], length).has_value();
            batchUs.push_back(std::chrono::duration<double, std::micro>(Clock::now() - t0).count());
        }
        std::sort(batchUs.begin(), batchUs.end());
        std::printf("arena_rays n=%d rays=%d length_m=%.0f median_us=%.1f hits=%ld\n", n, kRays, length,
                    batchUs[kRayBatches / 2], hits);
    }
    return 0;
}
