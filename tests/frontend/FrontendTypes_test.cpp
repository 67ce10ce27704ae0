#include "frontend/FrontendTypes.h"
#include "platform/core/TypeRegistry.h"
#include "support/RegisteredNames.h"

#include <gtest/gtest.h>

using namespace mallard;

namespace {

// The menu scenes and their buttons find these components by these exact names, fields in declaration order. A type
// left out of registerFrontendTypes fails here rather than at a scene load.
TEST(FrontendTypesTest, EveryComponentRegistersItsFieldsAndCallableMethodsByName) {
    const mallard::test::ExpectedNames cases[] = {
        {"CLManager", {"levelKey", "lockImage", "levelCanvas"}, {"LevelSelect", "reset"}},
        {"LevelStars", {"levelCanvas", "StarOn", "StarOff", "CoinsText"}, {}},
        {"LoadingBeforeMenu", {"loadingBar"}, {}},
        {"LoadingScript", {"loadingObj", "loadingFiller", "sceneToLoad"}, {}},
        {"MainMenu",
         {"MainCanvas", "ExitCanvas", "playButton", "LoadingAfterMenu", "ButonClick", "NotAvailablePopup"},
         {"PlayLevel", "ShowExitCanvas", "NOExit", "YesExit", "Reset", "RateUS", "MoreGames", "Notavailablepopup",
          "ButtonClickSound", "playWait"}},
        {"MenuManager", {"MainCanvas", "LoadingCanvas"}, {"wait"}},
        {"MusicOn", {}, {}},
    };
    TypeRegistry registry;
    registerFrontendTypes(registry);
    mallard::test::expectRegisteredNames(registry, cases);
}

} // namespace
