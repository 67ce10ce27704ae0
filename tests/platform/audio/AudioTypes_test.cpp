#include "platform/audio/AudioTypes.h"
#include "platform/core/TypeRegistry.h"
#include "support/RegisteredNames.h"

#include <gtest/gtest.h>

using namespace mallard;

namespace {

// Scene files and buttons name the audio source, its fields and its calls exactly so. A type left out of
// registerAudioTypes fails here rather than at a scene load.
TEST(AudioTypesTest, EveryComponentRegistersItsFieldsAndCallableMethodsByName) {
    const mallard::test::ExpectedNames cases[] = {
        {"AudioSource", {"clip", "volume", "loop", "playOnAwake", "mute"}, {"play", "stop"}},
    };
    TypeRegistry registry;
    registerAudioTypes(registry);
    mallard::test::expectRegisteredNames(registry, cases);
}

} // namespace
