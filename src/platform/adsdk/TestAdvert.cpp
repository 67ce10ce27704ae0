/*
 * Carries one advert through loading, appearing and leaving the screen, for banners and
 * full-screen adverts alike. A held screenToken_ means the advert is on screen. Banners go through
 * refreshBanner, which brings the screen in line with the loaded, wanted and dropped flags;
 * full-screen adverts appear only through open. The callbacks given to the network and the screen
 * capture this, so both must be cancelled before the object goes.
 */
#include "platform/adsdk/TestAdvert.h"

#include <cassert>

namespace mallard {

TestAdvert::TestAdvert(TestAdNetwork& network, std::string unitId, Events events, BannerPlace place)
    : TestAdvert(network, AdKind::Banner, std::move(unitId), events, place) {}

TestAdvert::TestAdvert(TestAdNetwork& network, AdKind kind, std::string unitId, Events events)
    : TestAdvert(network, kind, std::move(unitId), events, BannerPlace{}) {
    assert(kind != AdKind::Banner && events.closed && "a full-screen advert reports its close");
}

TestAdvert::TestAdvert(TestAdNetwork& network, AdKind kind, std::string unitId, Events events, BannerPlace place)
    : network_(network), id_(network.registerAd()), kind_(kind), unitId_(std::move(unitId)), events_(events),
      place_(place), wanted_(place.showsWhenLoaded) {}

TestAdvert::~TestAdvert() {
    // Must precede unregistering, because dropping the load looks the id up among the live
    // adverts.
    drop();
    network_.unregisterAd(id_);
}

void TestAdvert::load(const TestFill& fill) {
    if (dropped_) return network_.warn(describe() + " loaded after it was dropped");
    network_.requestLoad(id_, kind_, unitId_, fill, [this](const std::optional<AdError>& error) { answer(error); });
}

bool TestAdvert::open() {
    assert(kind_ != AdKind::Banner && "banners are shown by setWanted or showAt");
    // Loaded again while still on screen: a second opening would leave the first on the screen with nothing
    // to take it off when the advert goes.
    if (!loaded_ || screenToken_) {
        network_.warn(describe() + (loaded_ ? " shown while on screen" : " shown with nothing loaded"));
        return false;
    }
    // Showing uses up the load, so another opening needs a new one.
    loaded_ = false;
    screenToken_ = network_.showFullScreen(kind_, unitId_, [this] { closedByPlayer(); });
    return true;
}

void TestAdvert::setWanted(bool wanted) {
    assert(kind_ == AdKind::Banner);
    wanted_ = wanted;
    refreshBanner();
}

void TestAdvert::showAt(AdPosition position) {
    assert(kind_ == AdKind::Banner);
    place_.position = position;
    wanted_ = true;
    // refreshBanner leaves a banner that is already up where it is, so the old one is removed
    // first to make the new position count. This records another show.
    takeOffScreen();
    refreshBanner();
}

void TestAdvert::drop() {
    if (dropped_) return;
    dropped_ = true;
    loaded_ = false;
    // Outdates any pending answer, which would otherwise call into this object later.
    network_.dropLoad(id_);
    takeOffScreen();
}

std::string TestAdvert::describe() const {
    return std::string(adKindName(kind_)) + " \"" + unitId_ + "\"";
}

void TestAdvert::answer(const std::optional<AdError>& error) {
    // A failed reload leaves loaded_ alone, so a banner filled earlier stays up.
    if (error) return events_.failedToLoad.emit(*error);
    loaded_ = true;
    if (kind_ == AdKind::Banner) refreshBanner(); // on screen before its listeners hear of the load
    events_.loaded.emit();
}

void TestAdvert::refreshBanner() {
    const bool visible = loaded_ && wanted_ && !dropped_;
    if (visible && !screenToken_) screenToken_ = network_.showBanner(unitId_, place_.size, place_.position);
    if (!visible) takeOffScreen();
}

void TestAdvert::takeOffScreen() {
    if (!screenToken_) return;
    if (kind_ == AdKind::Banner)
        network_.screen_.removeBanner(*screenToken_);
    else
        network_.screen_.removeFullScreen(*screenToken_);
    screenToken_.reset();
}

void TestAdvert::closedByPlayer() {
    // The screen has already removed its entry. Clearing the token first lets a listener load and
    // open this advert again.
    screenToken_.reset();
    events_.closed->emit(); // last: the usual listener drops this advert and requests the next
}

} // namespace mallard
