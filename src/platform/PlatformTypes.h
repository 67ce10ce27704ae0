#pragma once

namespace mallard {

class TypeRegistry;

// Adds every platform module's component types to the registry, in module order.
void registerPlatformTypes(TypeRegistry& registry);

} // namespace mallard
