/*
 * Steps small worlds with particle emitters and checks how many particles live, where they are and
 * how they move. The expected counts follow from emission rate, lifetime and the number of 60 fps
 * frames stepped, so a change to one of these means working out the numbers again. Stopping,
 * hiding and freezing time are kept apart: they respectively let particles live out, remove them,
 * and hold them still.
 */
#include "platform/render/ParticleSystem.h"
#include "support/World.h"

namespace mallard {
namespace {

// Adds an emitter with about 30 particles in flight once it is steady: 30 per second times a life
// of 1 s. Given a parent, it becomes a child that the parent's Stop and Play reach as well.
ParticleSystem& addEmitter(test::World& w, const std::string& name, SceneObject* parent = nullptr) {
    auto& p = w.add<ParticleSystem>(name, parent);
    p.emissionRate = 30.0f; // one particle every other frame at 60 fps
    p.startLifetime = 1.0f;
    return p;
}

TEST(ParticleSystem, EmitsAtItsRateFromTheFirstFrame) {
    test::World w;
    auto& p = addEmitter(w, "Marker");
    w.step(60);
    EXPECT_TRUE(p.isEmitting());
    // 30 per second, each living 1 s: a steady 29 or 30 in flight (the newest is born as the oldest dies).
    EXPECT_NEAR(p.particleCount(), 30, 1);
    for (const auto& particle : p.particles())
        EXPECT_LT(particle.age, 1.0f);
}

TEST(ParticleSystem, StopWithChildrenLetsEmittedParticlesLiveOut) {
    test::World w;
    auto& zone = addEmitter(w, "Zone");
    auto& sparks = addEmitter(w, "Sparks", &zone.gameObject());
    w.step(60);
    ASSERT_GT(sparks.particleCount(), 0);

    // Stop is called by its name here, while Play below is called directly; both act on the child
    // emitter too.
    ASSERT_TRUE(zone.call("Stop"));
    EXPECT_FALSE(zone.isEmitting());
    EXPECT_FALSE(sparks.isEmitting());
    const int before = zone.particleCount();
    w.step(30); // half a lifetime: the older half has gone, nothing new
    EXPECT_GT(zone.particleCount(), 0);
    EXPECT_LT(zone.particleCount(), before);
    EXPECT_TRUE(zone.isAlive());
    // Together with the 30 frames above this makes 61, one more than a lifetime, so even the
    // particle born last before the stop has gone.
    w.step(31);
    EXPECT_EQ(zone.particleCount(), 0);
    EXPECT_EQ(sparks.particleCount(), 0);
    EXPECT_FALSE(zone.isAlive());

    zone.Play();
    w.step(10);
    EXPECT_GT(sparks.particleCount(), 0);
}

TEST(ParticleSystem, OneShotEmitsForItsDurationOnly) {
    test::World w;
    auto& p = addEmitter(w, "Puff");
    p.looping = false;
    p.duration = 0.5f;
    // A life of 10 s outlasts the 2 s run, so the count at the end is the total ever emitted.
    p.startLifetime = 10.0f;
    w.step(120);
    EXPECT_FALSE(p.isEmitting());
    EXPECT_EQ(p.particleCount(), 15); // 30 per second for half a second
}

TEST(ParticleSystem, SameSeedSameParticlesAndTheCapHolds) {
    auto run = [](int32_t seed, int32_t cap) {
        test::World w;
        auto& p = addEmitter(w, "Fx");
        p.randomSeed = seed;
        p.maxParticles = cap;
        p.gravityModifier = 1.0f;
        w.step(45);
        // The particles are copied out because the world and its emitter end with this call.
        return std::vector<ParticleSystem::Particle>(p.particles().begin(), p.particles().end());
    };
    const auto a = run(7, 500), b = run(7, 500), c = run(8, 500);
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i)
        EXPECT_EQ(a[i].position, b[i].position);
    EXPECT_NE(a.back().velocity, c.back().velocity);
    // 45 frames at 30 per second would give about 22 particles, so a cap of 5 has to take effect.
    EXPECT_EQ(run(7, 5).size(), 5u);
}

TEST(ParticleSystem, HiddenShowsNothingAndFrozenTimeFreezesParticles) {
    test::World w;
    auto& p = addEmitter(w, "Fx");
    w.step(20);
    const auto frozen = std::vector<ParticleSystem::Particle>(p.particles().begin(), p.particles().end());
    // With time scale zero the steps still run, but particles are neither born nor moved.
    w.engine().setTimeScale(0.0f);
    w.step(20);
    ASSERT_EQ(p.particleCount(), static_cast<int>(frozen.size()));
    EXPECT_EQ(p.particles().back().position, frozen.back().position);
    w.engine().setTimeScale(1.0f);

    p.gameObject().setActive(false);
    EXPECT_EQ(p.particleCount(), 0);
    // Cleared while the object is hidden, so that showing it again does not start the emitter.
    p.playOnAwake = false;
    p.gameObject().setActive(true);
    w.step(20);
    EXPECT_EQ(p.particleCount(), 0); // not played again on show
}

TEST(ParticleSystem, EmitsUpAlongTheObjectWithinTheCone) {
    test::World w;
    auto& p = addEmitter(w, "Fountain");
    p.coneAngle = 10.0f;
    p.transform().setEulerAngles({90, 0, 0}); // tipped forward: its up now points along +z
    w.step(30);
    ASSERT_GT(p.particleCount(), 0);
    const glm::vec3 up = p.transform().up();
    // A smaller angle has a larger cosine, so staying inside the cone means being greater. The
    // extra 0.01 degree leaves room for rounding.
    for (const auto& particle : p.particles())
        EXPECT_GT(glm::dot(glm::normalize(particle.velocity), up), std::cos(glm::radians(10.01f)));
}

} // namespace
} // namespace mallard
