#pragma once

namespace mallard {

class TypeRegistry;

// Adds the render module's component types to the registry.
void registerRenderTypes(TypeRegistry& registry);

} // namespace mallard
