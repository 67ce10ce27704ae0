#pragma once

namespace mallard {

class TypeRegistry;

// Adds the cut scenes' component types to the registry.
void registerCutscenesTypes(TypeRegistry& registry);

} // namespace mallard
