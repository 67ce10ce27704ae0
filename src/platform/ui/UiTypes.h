#pragma once

namespace mallard {

class TypeRegistry;

// Adds the UI module's component types to the registry.
void registerUiTypes(TypeRegistry& registry);

} // namespace mallard
