/*
 * Credits the video reward to the stored progress and updates the label from the total that comes
 * back, so no coin count is kept here that could drift from the stored one.
 */
#include "ads/WatchVideo.h"

#include "level_flow/StoredProgress.h"
#include "platform/core/Engine.h"
#include "platform/store/SettingsStore.h"

#include <string>

using namespace mallard;

// Neither field is marked required, so the methods test both before use.
MALLARD_DEFINE_COMPONENT(WatchVideo, {.fields = {field<&WatchVideo::CoinsText>("CoinsText"),
                                                 field<&WatchVideo::NotAvailPopup>("NotAvailPopup")},
                                      .methods = {method<&WatchVideo::watchvideo>("watchvideo"),
                                                  method<&WatchVideo::ifvideowatched>("ifvideowatched"),
                                                  method<&WatchVideo::ifvideonotwatched>("ifvideonotwatched")}});

void WatchVideo::watchvideo() {
    ifvideowatched();
}

// Through the level flow's one crediting path, so a total near the 32-bit limit holds there instead of wrapping.
void WatchVideo::ifvideowatched() {
    // creditCoins returns the total after crediting, so the label shows the capped value at the
    // limit, not a sum worked out here.
    const int32_t total = StoredProgress::creditCoins(engine().service<SettingsStore>(), kVideoReward);
    if (CoinsText) CoinsText->text = std::to_string(total);
}

void WatchVideo::ifvideonotwatched() {
    if (NotAvailPopup) NotAvailPopup->gameObject().setActive(true);
}
