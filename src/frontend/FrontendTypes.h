#pragma once

namespace mallard {

class TypeRegistry;

// Adds the front end's component types to the registry.
void registerFrontendTypes(TypeRegistry& registry);

} // namespace mallard
