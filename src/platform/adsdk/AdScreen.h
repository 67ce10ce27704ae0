#pragma once

#include "platform/adsdk/AdFormat.h"
#include "platform/core/Service.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace mallard {

// A banner on screen, as the shell draws it.
struct ScreenBanner {
    std::string network;
    std::string unitId;
    AdSize size;
    AdPosition position = AdPosition::Top;
};

// A full-screen advert (interstitial or video) on screen; the shell draws it with a close button.
struct ScreenFullScreenAd {
    std::string network;
    AdKind kind = AdKind::Interstitial;
    std::string unitId;
};

struct AdScreenSettings {
    // Unscaled seconds a full-screen advert stays before it closes by itself; none: until the player closes it.
    std::optional<float> autoCloseSeconds = 2.0f;
};

// What the local test networks have on screen now. The shell draws banners() and fullScreen() and calls
// closeFullScreen() from the advert's close button; headless runs close full-screen adverts after a set time.
class AdScreen : public Service {
public:
    using Token = uint64_t;

    explicit AdScreen(AdScreenSettings settings = {});

    // For the shell. Banners in the order they appeared.
    std::vector<ScreenBanner> banners() const;
    // The topmost full-screen advert, if any.
    std::optional<ScreenFullScreenAd> fullScreen() const;
    // Closes the topmost full-screen advert (its network reports the close). False when there is none.
    bool closeFullScreen();

    // For the networks.
    Token addBanner(ScreenBanner banner);
    void removeBanner(Token token);
    // onClosed runs when the player (or the headless timer) closes it, not when it is removed.
    Token openFullScreen(ScreenFullScreenAd ad, std::function<void()> onClosed);
    void removeFullScreen(Token token);

    EndSlot endSlot() const override { return EndSlot::AdScreen; }
    // Counts down the headless close of the topmost full-screen advert.
    void endFrame(Engine& engine) override;

private:
    struct BannerEntry {
        Token token;
        ScreenBanner banner;
    };
    struct FullScreenEntry {
        Token token;
        ScreenFullScreenAd ad;
        std::function<void()> onClosed;
    };

    AdScreenSettings settings_;
    Token nextToken_ = 1;
    std::vector<BannerEntry> banners_;
    std::vector<FullScreenEntry> fullScreens_; // the last one is on top
    double topSeconds_ = 0.0;                  // how long the top one has been up, unscaled seconds
};

} // namespace mallard
