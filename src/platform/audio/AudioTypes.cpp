/*
 * Hands AudioSource's static type to the registry, and no other type.
 */
#include "platform/audio/AudioTypes.h"

#include "platform/audio/AudioSource.h"

namespace mallard {

void registerAudioTypes(TypeRegistry& registry) {
    registry.add(AudioSource::staticType());
}

} // namespace mallard
