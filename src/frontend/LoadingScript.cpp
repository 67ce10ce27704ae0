#include "frontend/LoadingScript.h"

#include "ads/AdManager.h"
#include "platform/adsdk/ThirdNetworkBanner.h"
#include "platform/core/Engine.h"
#include "platform/core/Needed.h"
#include "platform/ui/Image.h"

#include <cassert>
#include <memory>
#include <string_view>

using namespace mallard;

MALLARD_DEFINE_COMPONENT(LoadingScript, {.fields = {field<&LoadingScript::loadingObj>("loadingObj").required(),
                                                    field<&LoadingScript::loadingFiller>("loadingFiller").required(),
                                                    field<&LoadingScript::sceneToLoad>("sceneToLoad")}});

namespace {

// On the way to the level selection the medium rectangle stays hidden.
constexpr std::string_view kLevelSelector = "LevelSelector";

} // namespace

void LoadingScript::start() {
    startRoutine(load());
}

Routine LoadingScript::load() {
    if (sceneToLoad != kLevelSelector) {
        if (AdManager* adManager = ads()) adManager->LoadingBanner();
    }
    // Counts scaled time, so at a time scale of 0 the load would not begin.
    co_await wait_seconds(kLoadDelaySeconds);
    const std::shared_ptr<const AsyncOperation> operation = engine().loadSceneAsync(sceneToLoad);
    // Looked up once before the loop, so a filler without an Image is logged once and not each
    // frame.
    const Ref<Image> bar = progressBar();
    while (!operation->isDone) {
        if (bar) showProgress(*bar, operation->progress);
        co_await next_frame();
    }
    // Reached when the load ended without replacing this scene (it failed or was superseded): a load that
    // succeeds destroys this screen in the same end of frame that completes it.
    Log::info("loading is complete");
    assert(loadingObj && "LoadingScript.loadingObj is required");
    engine().destroy(*loadingObj);
}

Ref<Image> LoadingScript::progressBar() const {
    assert(loadingFiller && "LoadingScript.loadingFiller is required");
    auto* bar = loadingFiller->getComponent<Image>();
    if (!bar) Log::error("LoadingScript.loadingFiller \"" + loadingFiller->path() + "\" has no Image to fill");
    return bar;
}

void LoadingScript::showProgress(Image& bar, float progress) {
    bar.setFillAmount(progress);
    // Progress 0.5 leaves the bar half full, while 0.95 already shows as 1.
    if (bar.fillAmount() >= kFullFrom) bar.setFillAmount(1.0f);
}

void LoadingScript::onDestroyed() {
    AdManager* adManager = ads();
    if (!adManager) return;
    if (adManager->SuccessBanner) adManager->SuccessBanner->hide();
    if (auto* banner =
            need<ThirdNetworkBanner>(*this, adManager->gameObject(), "the third network's banner is not loaded"))
        banner->load();
}

// Callers must check for null: the adverts are optional, and the loading goes on without them.
AdManager* LoadingScript::ads() const {
    AdManager* adManager = AdManager::instance.get();
    if (!adManager) Log::warning("LoadingScript: no ad manager is running; the banner adverts stay as they are");
    return adManager;
}
