/*
 * Drives the engine in fixed-dt ticks, each preceded by the hook if one is set.
 */
#include "support/World.h"

namespace mallard::test {

World::World(float dt) : dt_(dt) {}

World::~World() = default;

SceneObject& World::object(std::string name, SceneObject* parent) {
    return engine_.createObject(std::move(name), parent);
}

void World::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        if (beforeFrame_) beforeFrame_(engine_.time().frameCount + 1);
        engine_.tick(dt_);
    }
}

void World::stepUntil(double seconds) {
    // Without the epsilon, a sum rounded just below the target would cost an extra frame.
    while (engine_.time().time + kTimeEpsilon < seconds)
        step();
}

} // namespace mallard::test
