#pragma once

#include "platform/adsdk/TestAdNetworks.h"
#include "support/GameWorld.h"

#include <set>
#include <string>
#include <string_view>

namespace mallard::test {

struct FrontEndOptions {
    float bootBarFill = 1.0f;               // the boot loading bar's fill amount as the scene authors it
    bool menuSwitchEnabled = false;         // whether MenuManager starts enabled in the menu scene
    int backgroundSlices = 10;              // frames a background load takes; progress rises by 1/slices each
    std::set<std::string> failedLoads = {}; // scenes whose build fails
    TestAdSettings ads = {};
};

// The front end's scenes built in C++, as their files would be:
//   "MainMenu": the persistent ad manager (with the third network's components) and music object, the boot loader
//     and menu switch on "Menu", the canvases "LoadingCanvas" (with "LoadingBar"), "MainCanvas" (with a canvas
//     group and the buttons "PlayButton", "ExitButton", "ResetButton", "RateButton", "MoreGamesButton"),
//     "ExitCanvas" ("NoButton", "YesButton"), "NotAvailablePopup" ("PopupCloseButton"), the MainMenu object with its
//     audio source, and the inactive "LoadingAfterMenu" (LoadingScript to "LevelSelector", filler "AfterMenuFiller").
//   "LevelSelector": "Selector" with CLManager; "LevelCanvas" with twenty buttons "Level0".."Level19", each bound to
//     LevelSelect with its index; open buttons show "button", locked ones "lock".
//   "Loading": "LoadingScreen" with LoadingScript to "MainScene" and its filler "LoadingFiller".
//   "MainScene": a stand-in level root.
// Background loads take FrontEndOptions::backgroundSlices frames. The menu is loaded when the constructor returns;
// its start steps come with the first step.
class FrontEndWorld : public GameWorld {
public:
    explicit FrontEndWorld(FrontEndOptions options = {});
    ~FrontEndWorld() override;

    // Holds the back key (or lets it go) from the next frame on.
    void holdBackKey(bool held);
    // Steps until the named scene is the loaded one; false if it did not come within the given seconds.
    bool stepUntilScene(std::string_view scene, double seconds = 30.0);

    static constexpr int kLevels = 20;
};

} // namespace mallard::test
