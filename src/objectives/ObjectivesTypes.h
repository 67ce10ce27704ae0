#pragma once

namespace mallard {

class TypeRegistry;

// Adds the objectives' component types to the registry.
void registerObjectivesTypes(TypeRegistry& registry);

} // namespace mallard
