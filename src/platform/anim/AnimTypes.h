#pragma once

namespace mallard {

class TypeRegistry;

// Adds the animation module's component types to the registry.
void registerAnimTypes(TypeRegistry& registry);

} // namespace mallard
