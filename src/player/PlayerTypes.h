#pragma once

namespace mallard {

class TypeRegistry;

// Adds the player's component types to the registry.
void registerPlayerTypes(TypeRegistry& registry);

} // namespace mallard
