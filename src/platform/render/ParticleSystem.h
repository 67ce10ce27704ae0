#pragma once

#include "platform/core/Component.h"

#include <cstdint>
#include <glm/vec3.hpp>
#include <span>
#include <vector>

namespace mallard {

// A simple emitter of billboard particles, simulated in world space during the per-frame step (scaled time), so
// headless runs and tests see the same particles as the screen. Emission directions come from a seeded generator:
// the same seed gives the same particles.
class ParticleSystem : public Component {
    MALLARD_COMPONENT(ParticleSystem)

public:
    struct Particle {
        glm::vec3 position{0.0f};
        glm::vec3 velocity{0.0f};
        float age = 0.0f;      // seconds
        float lifetime = 1.0f; // seconds
    };

    bool playOnAwake = true;    // plays whenever its object becomes active
    bool looping = true;        // false: emits for `duration` seconds, then stops emitting
    float duration = 5.0f;      // seconds
    float emissionRate = 10.0f; // particles per second
    float startLifetime = 2.0f; // seconds
    float startSpeed = 2.0f;    // units per second, along the object's up within coneAngle
    float coneAngle = 25.0f;    // degrees from the up axis
    float startSize = 0.25f;    // units across
    glm::vec3 startColor{1.0f, 0.85f, 0.3f};
    float gravityModifier = 0.0f; // 1: falls at 9.81 units/s^2
    int32_t maxParticles = 500;
    int32_t randomSeed = 1; // applies from the first step after Play

    void onEnabled() override;
    void onDisabled() override;
    void update() override;

    // Starts emitting again from the beginning of the duration; children too.
    void Play();
    // Stops emitting, children too; particles already emitted live out their lifetimes.
    void Stop();
    void play(bool withChildren);
    void stop(bool withChildren);

    // Advances emission and every particle by dt seconds.
    void simulate(float dt);

    bool isEmitting() const { return emitting_; }
    // Emitting, or particles still alive.
    bool isAlive() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    std::span<const Particle> particles() const { return particles_; }

private:
    template <class Step> void forSelfAndChildren(bool withChildren, Step step);
    void emitOne();
    float random01();

    std::vector<Particle> particles_;
    double elapsed_ = 0.0;  // seconds since Play
    double emitDebt_ = 0.0; // fractional particles owed to the emission rate
    bool emitting_ = false;
    bool reseed_ = false;
    uint32_t rngState_ = 1;
};

} // namespace mallard
