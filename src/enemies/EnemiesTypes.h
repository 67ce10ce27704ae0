#pragma once

namespace mallard {

class TypeRegistry;

// Adds the enemies' component types to the registry.
void registerEnemiesTypes(TypeRegistry& registry);

} // namespace mallard
