#pragma once

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <cstdint>

// The button that offers coins for watching a video: a press credits the coins at once (no advert is shown in
// that step), and a second operation shows the notice that no video is available. Keeps no state.
class WatchVideo : public mallard::Component {
    MALLARD_COMPONENT(WatchVideo)

public:
    mallard::Ref<mallard::Text> CoinsText;      // shows the coin total after a reward; may be unset
    mallard::Ref<mallard::Image> NotAvailPopup; // the no-video notice; may be unset

    // Coins credited per press, with no cooldown.
    static constexpr int32_t kVideoReward = 200;

    void watchvideo();
    // Credits the reward to the stored total and shows the new total on CoinsText.
    void ifvideowatched();
    void ifvideonotwatched();
};
