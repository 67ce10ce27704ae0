#pragma once

namespace mallard {

class TypeRegistry;

// Adds the creature-controller module's component types to the registry.
void registerCreatureTypes(TypeRegistry& registry);

} // namespace mallard
