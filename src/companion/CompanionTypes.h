#pragma once

namespace mallard {

class TypeRegistry;

// Adds the companion's component types to the registry.
void registerCompanionTypes(TypeRegistry& registry);

} // namespace mallard
