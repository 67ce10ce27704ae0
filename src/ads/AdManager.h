#pragma once

#include "platform/adsdk/BannerView.h"
#include "platform/adsdk/InterstitialAd.h"
#include "platform/adsdk/MainAdSdk.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <memory>

// Owns all advertising: starts the three ad networks, keeps the main network's banners and interstitial
// ready, shows the first advert that is ready at each placement, and opens the game's store links.
// One lives for the whole run: the first one created keeps itself across scene loads, later copies (the menu
// scene loaded again) destroy themselves. The third network's banner and interstitial components sit on the
// same object.
class AdManager : public mallard::Component {
    MALLARD_COMPONENT(AdManager)

public:
    // The one live ad manager; false until the first one is created.
    static inline mallard::Ref<AdManager> instance;

    // The main network's top banner; other screens show and hide it. Null until the main network has started.
    std::unique_ptr<mallard::BannerView> bannerView;

private:
    std::unique_ptr<mallard::InterstitialAd> interstitialAd;

public:
    // The main network's medium-rectangle banner (success screen and level loading); hidden until shown.
    // Null until the main network has started.
    std::unique_ptr<mallard::BannerView> SuccessBanner;

    void onCreated() override;
    void start() override;

    // Interstitial placements: the main interstitial if one is loaded, otherwise nothing.
    void GameStart();
    void Home();
    void Restart();
    void MenuExit();
    void Pause();
    // Next on the success screen after an even level: main interstitial, else the third network's, else video.
    void Advertisement1();
    // Next on the success screen after an odd level: main interstitial, else video, else the third network's.
    void Advertisement2();
    // Level loading: both top banners make way for the success banner (the third network's is disposed).
    void LoadingBanner();
    // The game's own store page.
    void RateUs();
    // The store's list of the publisher's games.
    void MoreGames();

private:
    void RequestBanner();
    void RequestSuccessBanner();
    void RequestInterstitial();
    mallard::AdRequest CreateAdRequest() const;
    // The main network's start-up callback, possibly on another thread: it only hands the requests to the
    // main thread, where the manager is looked up again (it may be gone by then).
    static void HandleInitCompleteAction(mallard::MainAdSdk& sdk, mallard::Ref<AdManager> manager);
    void HandleOnAdClosed();

    // Sets the third network's placements from AdUnits and starts its first interstitial load.
    void startThirdNetwork();
    bool showInterstitialIfLoaded();
    bool showThirdInterstitialIfLoaded();
    bool showVideoIfReady();

    mallard::Subscription interstitialClosed_;
    // The main interstitial is on screen: a new request waits for its close rather than replacing it.
    bool interstitialShowing_ = false;
};
