#pragma once

namespace mallard {

class TypeRegistry;

// Adds the ads' component types to the registry.
void registerAdsTypes(TypeRegistry& registry);

} // namespace mallard
