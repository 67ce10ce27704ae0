#pragma once

namespace mallard {

class TypeRegistry;

// Adds the audio module's component types to the registry.
void registerAudioTypes(TypeRegistry& registry);

} // namespace mallard
