#pragma once

namespace mallard {

class TypeRegistry;

// Adds the physics module's component types to the registry.
void registerPhysicsTypes(TypeRegistry& registry);

} // namespace mallard
