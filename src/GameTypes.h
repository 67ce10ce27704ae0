#pragma once

namespace mallard {

class TypeRegistry;

// Adds every game folder's component types to the registry (the platform's are added by registerPlatformTypes).
void registerGameTypes(TypeRegistry& registry);

} // namespace mallard
