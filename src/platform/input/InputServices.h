#pragma once

#include "platform/input/EngineInput.h"
#include "platform/input/TouchInput.h"

#include <memory>

namespace mallard {

class Engine;

// Adds the touch-control input and the engine's own input to the engine, both fed by one backend.
void addInputServices(Engine& engine, std::shared_ptr<InputBackend> backend);

} // namespace mallard
