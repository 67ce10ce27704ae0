/*
 * Keeps the banners in order of appearance and the full-screen adverts as a stack, with tokens
 * from one shared counter so that an owner can remove exactly its own entry. A full-screen advert
 * leaves through closeFullScreen, which runs its callback, or through removeFullScreen, which does
 * not. One timer serves the whole stack and restarts when the top changes.
 */
#include "platform/adsdk/AdScreen.h"

#include "platform/core/Engine.h"

#include <algorithm>

namespace mallard {

AdScreen::AdScreen(AdScreenSettings settings) : settings_(settings) {}

std::vector<ScreenBanner> AdScreen::banners() const {
    std::vector<ScreenBanner> out;
    for (const BannerEntry& entry : banners_)
        out.push_back(entry.banner);
    return out;
}

std::optional<ScreenFullScreenAd> AdScreen::fullScreen() const {
    if (fullScreens_.empty()) return std::nullopt;
    return fullScreens_.back().ad;
}

bool AdScreen::closeFullScreen() {
    if (fullScreens_.empty()) return false;
    // Moved out first, because the pop destroys the entry that holds it.
    std::function<void()> onClosed = std::move(fullScreens_.back().onClosed);
    fullScreens_.pop_back();
    topSeconds_ = 0.0;
    onClosed(); // last: the network's listeners may open or close other adverts
    return true;
}

AdScreen::Token AdScreen::addBanner(ScreenBanner banner) {
    banners_.push_back({nextToken_, std::move(banner)});
    return nextToken_++;
}

void AdScreen::removeBanner(Token token) {
    std::erase_if(banners_, [token](const BannerEntry& entry) { return entry.token == token; });
}

AdScreen::Token AdScreen::openFullScreen(ScreenFullScreenAd ad, std::function<void()> onClosed) {
    fullScreens_.push_back({nextToken_, std::move(ad), std::move(onClosed)});
    topSeconds_ = 0.0;
    return nextToken_++;
}

void AdScreen::removeFullScreen(Token token) {
    const bool wasTop = !fullScreens_.empty() && fullScreens_.back().token == token;
    std::erase_if(fullScreens_, [token](const FullScreenEntry& entry) { return entry.token == token; });
    // Removing an advert from underneath leaves the top one's time running.
    if (wasTop) topSeconds_ = 0.0;
}

void AdScreen::endFrame(Engine& engine) {
    if (fullScreens_.empty() || !settings_.autoCloseSeconds) return;
    topSeconds_ += engine.time().unscaledDeltaTime;
    // With a limit of 2 and frames of 0.5 seconds, the fourth frame closes it. The epsilon keeps
    // rounding in the sum from costing an extra frame.
    if (topSeconds_ + kTimeEpsilon >= *settings_.autoCloseSeconds) closeFullScreen();
}

} // namespace mallard
