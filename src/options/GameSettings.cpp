#include "options/GameSettings.h"

#include "platform/store/SettingsStore.h"

#include <algorithm>

using namespace mallard;

namespace {

// Asking hasKey() first tells an absent key from a stored 0: a muted volume stays 0 and does not
// become 100.
int32_t readOr(const SettingsStore& store, std::string_view key, int32_t fallback) {
    return store.hasKey(key) ? store.getInt(key) : fallback;
}

} // namespace

GameSettings GameSettings::read(const SettingsStore& store) {
    const GameSettings defaults;
    GameSettings s;
    s.musicVolume = std::clamp(readOr(store, kMusicVolumeKey, defaults.musicVolume), 0, 100);
    s.effectsVolume = std::clamp(readOr(store, kEffectsVolumeKey, defaults.effectsVolume), 0, 100);
    s.fullscreen = readOr(store, kFullscreenKey, 0) != 0;
    s.quality = static_cast<GraphicsQuality>(std::clamp(readOr(store, kQualityKey, 0), 0, 3));
    s.showFrameRate = readOr(store, kShowFrameRateKey, 0) != 0;
    s.vibration = readOr(store, kVibrationKey, 1) != 0;
    return s;
}

bool GameSettings::write(SettingsStore& store) const {
    // Every write is tried, so one failure does not leave the others unsaved.
    bool ok = store.setInt(kMusicVolumeKey, musicVolume);
    ok = store.setInt(kEffectsVolumeKey, effectsVolume) && ok;
    ok = store.setInt(kFullscreenKey, fullscreen ? 1 : 0) && ok;
    ok = store.setInt(kQualityKey, static_cast<int32_t>(quality)) && ok;
    ok = store.setInt(kShowFrameRateKey, showFrameRate ? 1 : 0) && ok;
    ok = store.setInt(kVibrationKey, vibration ? 1 : 0) && ok;
    return ok;
}

std::string_view qualityName(GraphicsQuality quality) {
    switch (quality) {
    case GraphicsQuality::Low:
        return "Low";
    case GraphicsQuality::Medium:
        return "Medium";
    case GraphicsQuality::High:
        return "High";
    default:
        return "Auto";
    }
}

// High is 3, and (3 + 1) % 4 wraps to 0, Auto.
GraphicsQuality nextQuality(GraphicsQuality quality) {
    return static_cast<GraphicsQuality>((static_cast<int32_t>(quality) + 1) % 4);
}
