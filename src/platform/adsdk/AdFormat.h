#pragma once

#include <string>
#include <string_view>

namespace mallard {

// A banner's size in points. fullWidth: as wide as the screen, height chosen by the network for the device.
struct AdSize {
    int width = 320;
    int height = 50;
    bool fullWidth = false;

    static constexpr AdSize banner() { return {320, 50, false}; }
    static constexpr AdSize smartBanner() { return {0, 50, true}; }
    static constexpr AdSize mediumRectangle() { return {300, 250, false}; }
    bool operator==(const AdSize&) const = default;
};

// Where a banner sits on the screen. Top and Bottom are centred horizontally.
enum class AdPosition { Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight, Center };

enum class AdKind { Banner, Interstitial, Video };

// Why a load failed. NoFill: the network had no advert to give.
enum class AdErrorCode { NoFill, NetworkError, InvalidRequest };

struct AdError {
    AdErrorCode code = AdErrorCode::NoFill;
    std::string message;
};

std::string_view adKindName(AdKind kind);

} // namespace mallard
