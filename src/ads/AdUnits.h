#pragma once

#include "platform/core/Component.h"

#include <string_view>

// The identifiers of the three ad networks and of the game's own store page. Constant texts, fixed when the
// program is built: they are settings of our local test networks, never a real vendor's account.
class AdUnits : public mallard::Component {
    MALLARD_COMPONENT(AdUnits)

public:
    // The game's store package; the rate link ends with it.
    static constexpr std::string_view GAME_BUNDLE = "org.mallard.duckgame";
    // The video network's game id, passed when that network starts.
    static constexpr std::string_view VIDEO_ADS_ID = "4817305";
    // The main network's application id: account prefix, '~', ten digits. No code reads it: the main network's
    // start-up takes no id.
    static constexpr std::string_view MAIN_ADS_APP_ID = "mallard-test-pub-5028461937204815~6203917485";
    // Main network units: account prefix, '/', ten digits.
    static constexpr std::string_view MAIN_BANNER = "mallard-test-pub-5028461937204815/1840273956";
    static constexpr std::string_view MAIN_SUCCESS_BANNER = "mallard-test-pub-5028461937204815/7392046158";
    static constexpr std::string_view MAIN_INTERSTITIAL = "mallard-test-pub-5028461937204815/3057184629";
    // Third network placements: sixteen digits, '_', sixteen digits.
    static constexpr std::string_view THIRD_INTERSTITIAL = "4305918276401937_8146027395183604";
    static constexpr std::string_view THIRD_BANNER = "4305918276401937_2590463718205946";
};
