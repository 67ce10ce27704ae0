/*
 * Turns an advert kind into a fixed lowercase name.
 */
#include "platform/adsdk/AdFormat.h"

namespace mallard {

std::string_view adKindName(AdKind kind) {
    switch (kind) {
    case AdKind::Banner:
        return "banner";
    case AdKind::Interstitial:
        return "interstitial";
    case AdKind::Video:
        return "video";
    }
    // Reached only by a value outside the enumerators.
    return "?";
}

} // namespace mallard
