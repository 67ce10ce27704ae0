#include "options/OptionsTypes.h"
#include "platform/core/TypeRegistry.h"
#include "support/RegisteredNames.h"

#include <gtest/gtest.h>

using namespace mallard;

namespace {

// Scene files and the panel's own buttons find these by these exact names, fields in declaration order. A type left out
// of registerOptionsTypes fails here rather than at a scene load.
TEST(OptionsTypesTest, EveryComponentRegistersItsFieldsAndCallableMethodsByName) {
    const mallard::test::ExpectedNames cases[] = {
        {"ControlHint", {"button", "storeKey", "caption", "keys", "padKeys"}, {"Used"}},
        {"PauseOnFocusLoss", {"pauseButton"}, {}},
        {"SettingsPanel",
         {"gearParent", "gearAnchor", "gearPosition"},
         {"Open", "Close", "MusicDown", "MusicUp", "EffectsDown", "EffectsUp", "ToggleFullscreen", "NextQuality",
          "ToggleFrameRate"}},
        {"UiLayer", {"role", "firstChoice"}, {}},
    };
    TypeRegistry registry;
    registerOptionsTypes(registry);
    mallard::test::expectRegisteredNames(registry, cases);
}

} // namespace
