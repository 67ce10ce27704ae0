#include "platform/system/UrlOpener.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <array>

namespace mallard {
namespace {

constexpr std::array<std::string_view, 2> kSchemes = {"market://", "https://"};

// Spaces and control characters never belong in a link; they could end a log line or split an argument.
bool isPrintable(unsigned char c) {
    return c > 0x20 && c != 0x7f;
}

// The link as one printable log line.
std::string forLog(std::string_view url) {
    std::string out(url);
    std::replace_if(
        out.begin(), out.end(), [](unsigned char c) { return !isPrintable(c) && c != ' '; }, '?');
    return out;
}

} // namespace

bool UrlOpener::isAllowed(std::string_view url) {
    const bool knownScheme = std::any_of(kSchemes.begin(), kSchemes.end(), [url](std::string_view scheme) {
        return url.size() > scheme.size() && url.starts_with(scheme);
    });
    return knownScheme && std::all_of(url.begin(), url.end(), [](unsigned char c) { return isPrintable(c); });
}

bool UrlOpener::open(std::string_view url) {
    if (!isAllowed(url)) {
        Log::error("refused to open \"" + forLog(url) +
                   "\": only market:// and https:// links without spaces are opened");
        return false;
    }
    return launch(std::string(url));
}

} // namespace mallard
