#pragma once

namespace mallard {

class TypeRegistry;

// Adds the ad SDKs' component types to the registry.
void registerAdSdkTypes(TypeRegistry& registry);

} // namespace mallard
