/*
 * Registers both input services on one shared backend, so they read the same frame state.
 */
#include "platform/input/InputServices.h"

#include "platform/core/Engine.h"

namespace mallard {

void addInputServices(Engine& engine, std::shared_ptr<InputBackend> backend) {
    engine.addService(std::make_unique<TouchInput>(backend));
    engine.addService(std::make_unique<EngineInput>(std::move(backend)));
}

} // namespace mallard
