#pragma once

#include <cstdint>
#include <string_view>

namespace mallard {
class SettingsStore;
}

// How much the renderer may spend: its resolution and its costliest effects (the shell's GraphicsTiers). Auto
// starts at a tier that keeps 60 frames a second and steps down while this machine cannot.
enum class GraphicsQuality : int32_t { Auto = 0, Low = 1, Medium = 2, High = 3 };

// The player's own settings, kept in the settings store beside the game's progress under keys of their own. An
// absent key reads as its default, so the level selection's reset (which deletes every key) brings the defaults
// back.
struct GameSettings {
    int32_t musicVolume = 100;   // percent
    int32_t effectsVolume = 100; // percent
    bool fullscreen = false;
    GraphicsQuality quality = GraphicsQuality::Auto;
    bool showFrameRate = false;
    bool vibration = true; // a short vibration when the duck is hit, where the device has one

    static constexpr std::string_view kMusicVolumeKey = "Settings.MusicVolume";
    static constexpr std::string_view kEffectsVolumeKey = "Settings.EffectsVolume";
    static constexpr std::string_view kFullscreenKey = "Settings.Fullscreen";
    static constexpr std::string_view kQualityKey = "Settings.GraphicsQuality";
    static constexpr std::string_view kShowFrameRateKey = "Settings.ShowFrameRate";
    static constexpr std::string_view kVibrationKey = "Settings.Vibration";
    static constexpr int32_t kVolumeStep = 10;

    // What the store holds now; values out of range (a hand-edited file) read as the nearest valid one.
    static GameSettings read(const mallard::SettingsStore& store);
    // Writes every setting; false when the store could not keep one (it logs why).
    bool write(mallard::SettingsStore& store) const;

    bool operator==(const GameSettings&) const = default;
};

// "Auto", "Low", "Medium", "High".
std::string_view qualityName(GraphicsQuality quality);
// The next quality in the order the settings panel cycles through: Auto, Low, Medium, High, Auto.
GraphicsQuality nextQuality(GraphicsQuality quality);
