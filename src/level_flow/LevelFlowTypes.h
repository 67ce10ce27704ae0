#pragma once

namespace mallard {

class TypeRegistry;

// Adds the level flow's component types to the registry.
void registerLevelFlowTypes(TypeRegistry& registry);

} // namespace mallard
