#pragma once

#include "platform/adsdk/AdEvent.h"
#include "platform/adsdk/TestAdNetwork.h"

#include <optional>
#include <string>

namespace mallard {

// One advert of a local test network, behind an SDK's banner or interstitial handle. The handles keep their
// SDK's names and rules; what they share lives here: a load answered after the network's delay (a newer load
// or the drop ends an older answer), the advert's place on the ad screen, and its drop.
// The events are the handle's. A listener may destroy the handle, and with it this advert, so every emit
// is the last thing done.
class TestAdvert {
public:
    struct Events {
        AdEvent<>& loaded;
        AdEvent<AdError>& failedToLoad;
        AdEvent<>* closed = nullptr; // full-screen adverts: the player closed it
    };
    // Where a banner goes; full-screen adverts have none. showsWhenLoaded: it appears by itself once loaded.
    struct BannerPlace {
        AdSize size;
        AdPosition position = AdPosition::Top;
        bool showsWhenLoaded = true;
    };

    TestAdvert(TestAdNetwork& network, std::string unitId, Events events, BannerPlace place);
    // A full-screen advert; events.closed is required.
    TestAdvert(TestAdNetwork& network, AdKind kind, std::string unitId, Events events);
    // Drops it.
    ~TestAdvert();
    TestAdvert(const TestAdvert&) = delete;
    TestAdvert& operator=(const TestAdvert&) = delete;

    // Asks the network for a fill. Logged and ignored once dropped.
    void load(const TestFill& fill);
    // Full-screen: puts the loaded advert on screen, using up the load. False (and logged) with nothing loaded
    // or while it is still on screen.
    bool open();
    // Banner: it is on screen exactly while loaded, wanted and not dropped; each appearance is a show.
    void setWanted(bool wanted);
    // Banner: wanted, at a new position. One on screen goes off and comes back there, a new show.
    void showAt(AdPosition position);
    // Takes it off the screen (no closed event) and drops a pending answer, for good.
    void drop();

    bool isLoaded() const { return loaded_; }
    bool isOnScreen() const { return screenToken_.has_value(); }
    const std::string& unitId() const { return unitId_; }
    const BannerPlace& place() const { return place_; }
    // `kind "unit id"`, for log lines.
    std::string describe() const;

private:
    TestAdvert(TestAdNetwork& network, AdKind kind, std::string unitId, Events events, BannerPlace place);

    void answer(const std::optional<AdError>& error);
    void refreshBanner();
    void takeOffScreen();
    void closedByPlayer();

    TestAdNetwork& network_;
    TestAdNetwork::AdId id_;
    AdKind kind_;
    std::string unitId_;
    Events events_;
    BannerPlace place_;
    bool wanted_;
    bool loaded_ = false;
    bool dropped_ = false;
    std::optional<AdScreen::Token> screenToken_;
};

} // namespace mallard
