#include "platform/render/ParticleSystem.h"

#include "platform/core/Time.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace mallard {

// The ranges keep any scene's effect affordable per frame: no effect of ours comes near 10000 particles a second.
MALLARD_DEFINE_COMPONENT(ParticleSystem,
                         {.fields = {field<&ParticleSystem::playOnAwake>("playOnAwake"),
                                     field<&ParticleSystem::looping>("looping"),
                                     field<&ParticleSystem::duration>("duration").range(0, 3600),
                                     field<&ParticleSystem::emissionRate>("emissionRate").range(0, 10000),
                                     field<&ParticleSystem::startLifetime>("startLifetime").range(0, 3600),
                                     field<&ParticleSystem::startSpeed>("startSpeed"),
                                     field<&ParticleSystem::coneAngle>("coneAngle").range(0, 180),
                                     field<&ParticleSystem::startSize>("startSize").range(0, 1000),
                                     field<&ParticleSystem::startColor>("startColor"),
                                     field<&ParticleSystem::gravityModifier>("gravityModifier"),
                                     field<&ParticleSystem::maxParticles>("maxParticles").range(0, 100000),
                                     field<&ParticleSystem::randomSeed>("randomSeed")},
                          .methods = {method<&ParticleSystem::Play>("Play"), method<&ParticleSystem::Stop>("Stop")}});

namespace {
constexpr float kGravity = 9.81f; // units per second squared at gravityModifier 1
}

template <class Step> void ParticleSystem::forSelfAndChildren(bool withChildren, Step step) {
    if (!withChildren) {
        step(*this);
        return;
    }
    auto visit = [&](auto& self, SceneObject& object) -> void {
        for (const auto& c : object.components())
            if (&c->type() == &staticType()) step(static_cast<ParticleSystem&>(*c));
        for (int i = 0; i < object.childCount(); ++i)
            self(self, object.child(i));
    };
    visit(visit, gameObject());
}

void ParticleSystem::onEnabled() {
    if (playOnAwake) play(false); // children are enabled with their own step
}

void ParticleSystem::onDisabled() {
    // A hidden effect shows nothing, and shows from the start when it is shown again.
    emitting_ = false;
    particles_.clear();
}

void ParticleSystem::update() {
    simulate(time().deltaTime);
}

void ParticleSystem::Play() {
    play(true);
}

void ParticleSystem::Stop() {
    stop(true);
}

void ParticleSystem::play(bool withChildren) {
    forSelfAndChildren(withChildren, [](ParticleSystem& p) {
        p.emitting_ = true;
        p.elapsed_ = 0.0;
        p.emitDebt_ = 0.0;
        p.reseed_ = true;
    });
}

void ParticleSystem::stop(bool withChildren) {
    forSelfAndChildren(withChildren, [](ParticleSystem& p) { p.emitting_ = false; });
}

void ParticleSystem::simulate(float dt) {
    const glm::vec3 pull(0.0f, -kGravity * gravityModifier * dt, 0.0f);
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += pull;
        p.position += p.velocity * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    if (!emitting_) return;

    if (reseed_) {
        // Seeded at the first step after Play, so a seed set just after creation still counts.
        rngState_ = static_cast<uint32_t>(randomSeed) | 1u; // xorshift must not start at zero
        reseed_ = false;
    }
    // A one-shot effect emits only for what is left of its duration. Double precision and a small tolerance, so
    // that 30 per second for 0.5 s at 60 frames per second gives 15, not 14.
    const double emitTime = looping ? dt : std::clamp(duration - elapsed_, 0.0, static_cast<double>(dt));
    elapsed_ += dt;
    emitDebt_ += std::max(emissionRate, 0.0f) * emitTime;
    const double whole = std::floor(emitDebt_ + 1e-6);
    emitDebt_ = std::max(emitDebt_ - whole, 0.0);
    for (int i = 0; i < static_cast<int>(whole); ++i)
        emitOne();
    if (!looping && elapsed_ + 1e-6 >= duration) emitting_ = false;
}

void ParticleSystem::emitOne() {
    // Random draws happen even when the pool is full, so the sequence does not depend on the cap.
    const float cosTheta = 1.0f - random01() * (1.0f - std::cos(glm::radians(std::clamp(coneAngle, 0.0f, 180.0f))));
    const float phi = random01() * glm::two_pi<float>();
    if (particleCount() >= maxParticles) return;
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const glm::vec3 local(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
    particles_.push_back({.position = transform().position(),
                          .velocity = transform().rotation() * local * startSpeed,
                          .age = 0.0f,
                          .lifetime = startLifetime});
}

float ParticleSystem::random01() {
    rngState_ ^= rngState_ << 13;
    rngState_ ^= rngState_ >> 17;
    rngState_ ^= rngState_ << 5;
    return static_cast<float>(rngState_ >> 8) * (1.0f / 16777216.0f);
}

} // namespace mallard
