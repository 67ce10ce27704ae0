#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/ui/Image.h"

#include <string>

class AdManager;

// A loading screen: loads sceneToLoad in the background behind a filling bar, and moves the banner adverts around
// the load. On the menu's loading object it loads "LevelSelector"; in the scene "Loading", "MainScene".
class LoadingScript : public mallard::Component {
    MALLARD_COMPONENT(LoadingScript)

public:
    // Scaled seconds before the load starts.
    static constexpr float kLoadDelaySeconds = 1.0f;
    // From this progress on the bar shows full.
    static constexpr float kFullFrom = 0.9f;

    mallard::Ref<mallard::SceneObject> loadingObj;    // the loading screen's root, removed when the load completes
    mallard::Ref<mallard::SceneObject> loadingFiller; // carries the filled Image that shows the progress
    std::string sceneToLoad;

    void start() override;
    // Normally when the loaded scene replaces this one: the success banner goes, the third network's comes.
    void onDestroyed() override;

private:
    mallard::Routine load();
    // The filler's Image, or unset (logged) when it has none.
    mallard::Ref<mallard::Image> progressBar() const;
    static void showProgress(mallard::Image& bar, float progress);
    // The running ad manager, or null (logged) when none was created.
    AdManager* ads() const;
};
