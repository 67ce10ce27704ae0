#include "platform/adsdk/AdFormat.h"

namespace mallard {

std::string_view adPositionName(AdPosition position) {
    switch (position) {
    case AdPosition::Top:
        return "top";
    case AdPosition::Bottom:
        return "bottom";
    case AdPosition::TopLeft:
        return "top left";
    case AdPosition::TopRight:
        return "top right";
    case AdPosition::BottomLeft:
        return "bottom left";
    case AdPosition::BottomRight:
        return "bottom right";
    case AdPosition::Center:
        return "center";
    }
    return "?";
}

std::string_view adKindName(AdKind kind) {
    switch (kind) {
    case AdKind::Banner:
        return "banner";
    case AdKind::Interstitial:
        return "interstitial";
    case AdKind::Video:
        return "video";
    }
    return "?";
}

} // namespace mallard
