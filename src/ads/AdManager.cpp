#include "ads/AdManager.h"

#include "ads/AdUnits.h"
#include "ads/StoreLink.h"
#include "platform/adsdk/ThirdNetworkBanner.h"
#include "platform/adsdk/ThirdNetworkInterstitial.h"
#include "platform/adsdk/VideoAdSdk.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Needed.h"
#include "platform/system/UrlOpener.h"

#include <cassert>
#include <string>

using namespace mallard;

// Binds each method to a name in the type's description; the names in such descriptions are what
// the scene seeds write into method fields, so a renamed string no longer matches scenes that use
// the old one.
MALLARD_DEFINE_COMPONENT(AdManager, {.methods = {
                                         method<&AdManager::GameStart>("GameStart"),
                                         method<&AdManager::Home>("Home"),
                                         method<&AdManager::Restart>("Restart"),
                                         method<&AdManager::MenuExit>("MenuExit"),
                                         method<&AdManager::Pause>("Pause"),
                                         method<&AdManager::Advertisement1>("Advertisement1"),
                                         method<&AdManager::Advertisement2>("Advertisement2"),
                                         method<&AdManager::LoadingBanner>("LoadingBanner"),
                                         method<&AdManager::RateUs>("RateUs"),
                                         method<&AdManager::MoreGames>("MoreGames"),
                                     }});

namespace {

// The publisher's store name, its words joined by '+'.
constexpr std::string_view kMoreGamesLink = "market://search?q=pub:Mallard+Games";

} // namespace

void AdManager::onCreated() {
    if (!instance) {
        instance = this;
    } else if (instance.get() != this) {
        // A copy from a later menu load: switched off at once so that nothing on its object starts (no second
        // set of adverts), and gone at the end of the frame.
        gameObject().setActive(false);
        engine().destroy(gameObject());
        // Leaves before dontDestroyOnLoad, which is meant for the surviving manager alone.
        return;
    }
    engine().dontDestroyOnLoad(gameObject());
}

void AdManager::start() {
    MainAdSdk& sdk = engine().service<MainAdSdk>();
    // The callback gets a Ref rather than this, because the manager may be destroyed before the
    // network answers.
    sdk.initialize(
        [&sdk, manager = Ref<AdManager>(*this)](const InitStatus&) { HandleInitCompleteAction(sdk, manager); });
    engine().service<VideoAdSdk>().initialize(std::string(AdUnits::VIDEO_ADS_ID));
    // Does not wait for the main network's callback, which asks for an interstitial again; the
    // later request replaces the earlier advert unless that one is on screen.
    RequestInterstitial();
    startThirdNetwork();
}

// This placement and the next four ignore the result: with nothing loaded, the game simply carries
// on without an advert.
void AdManager::GameStart() {
    showInterstitialIfLoaded();
}

void AdManager::Home() {
    showInterstitialIfLoaded();
}

void AdManager::Restart() {
    showInterstitialIfLoaded();
}

void AdManager::MenuExit() {
    showInterstitialIfLoaded();
}

void AdManager::Pause() {
    showInterstitialIfLoaded();
}

// Each step of a chain is tried only when the ones before it had nothing ready.
void AdManager::Advertisement1() {
    // A main interstitial that is loaded but refuses to show also returns false, so the chain
    // moves on in that case too.
    if (showInterstitialIfLoaded() || showThirdInterstitialIfLoaded()) return;
    showVideoIfReady();
}

void AdManager::Advertisement2() {
    if (showInterstitialIfLoaded() || showVideoIfReady()) return;
    showThirdInterstitialIfLoaded();
}

void AdManager::LoadingBanner() {
    if (bannerView) bannerView->hide();
    // One advert on the loading screen: the third network's top banner goes too, and the loading screen's end
    // loads it again.
    if (auto* third = getComponent<ThirdNetworkBanner>()) third->dispose();
    if (SuccessBanner) SuccessBanner->show();
}

void AdManager::RateUs() {
    engine().service<UrlOpener>().open(storePageLink(AdUnits::GAME_BUNDLE));
}

void AdManager::MoreGames() {
    engine().service<UrlOpener>().open(kMoreGamesLink);
}

void AdManager::RequestBanner() {
    // The old banner is taken down explicitly before its pointer is overwritten with the new one.
    if (bannerView) bannerView->destroy();
    bannerView = engine().service<MainAdSdk>().createBanner(std::string(AdUnits::MAIN_BANNER), AdSize::smartBanner(),
                                                            AdPosition::Top);
    assert(bannerView);
    // It shows by itself once loaded.
    bannerView->load(CreateAdRequest());
}

void AdManager::RequestSuccessBanner() {
    if (SuccessBanner) SuccessBanner->destroy();
    SuccessBanner = engine().service<MainAdSdk>().createBanner(std::string(AdUnits::MAIN_SUCCESS_BANNER),
                                                               AdSize::mediumRectangle(), AdPosition::TopLeft);
    assert(SuccessBanner);
    SuccessBanner->load(CreateAdRequest());
    // A banner appears by itself once loaded, so this one is hidden straight after its request and
    // waits for show().
    SuccessBanner->hide();
}

void AdManager::RequestInterstitial() {
    // Replacing an advert the player is looking at would pull it off the screen; its close asks for the next.
    if (interstitialShowing_) return;
    if (interstitialAd) interstitialAd->destroy();
    interstitialAd = engine().service<MainAdSdk>().createInterstitial(std::string(AdUnits::MAIN_INTERSTITIAL));
    assert(interstitialAd);
    // Each interstitial is a new object and needs its own subscription. Without it the close would
    // not clear interstitialShowing_, and the request for the next advert would never be made.
    interstitialClosed_ = interstitialAd->onClosed.subscribe([this] { HandleOnAdClosed(); });
    interstitialAd->load(CreateAdRequest());
}

AdRequest AdManager::CreateAdRequest() const {
    return AdRequest::Builder().build();
}

void AdManager::HandleInitCompleteAction(MainAdSdk& sdk, Ref<AdManager> manager) {
    sdk.runOnMainThread([manager] {
        AdManager* self = manager.get();
        if (!self) return;
        self->RequestBanner();
        self->RequestSuccessBanner();
        self->RequestInterstitial();
    });
}

void AdManager::HandleOnAdClosed() {
    Log::info("HandleAdOpened event received");
    // Cleared before the request, because RequestInterstitial returns at once while the flag is
    // set.
    interstitialShowing_ = false;
    RequestInterstitial();
}

void AdManager::startThirdNetwork() {
    auto* banner = need<ThirdNetworkBanner>(*this, "the third network's banner stays off");
    auto* interstitial = need<ThirdNetworkInterstitial>(*this, "the third network's interstitial stays off");
    if (banner) banner->placementId = AdUnits::THIRD_BANNER;
    if (!interstitial) return;
    interstitial->placementId = AdUnits::THIRD_INTERSTITIAL;
    // Nothing else starts its first load; without one its fallbacks would never show.
    interstitial->load();
}

// Returns whether an advert really went on screen, which the chains use to decide whether to go
// on. If show() fails, the flag stays false and later requests are not held back.
bool AdManager::showInterstitialIfLoaded() {
    if (!interstitialAd || !interstitialAd->isLoaded()) return false;
    interstitialShowing_ = interstitialAd->show();
    return interstitialShowing_;
}

bool AdManager::showThirdInterstitialIfLoaded() {
    auto* interstitial = getComponent<ThirdNetworkInterstitial>();
    if (!interstitial || !interstitial->isLoaded()) return false;
    interstitial->show();
    // True means that a loaded advert was asked to show; unlike the other two helpers, this one
    // does not pass on a result from show().
    return true;
}

bool AdManager::showVideoIfReady() {
    VideoAdSdk& video = engine().service<VideoAdSdk>();
    return video.isReady() && video.show();
}
