#pragma once

#include <cstdint>
#include <map>
#include <set>
#include <string>

namespace mallard {

// The axes and held buttons of one input device, by name.
struct DeviceState {
    std::map<std::string, float, std::less<>> axes;
    std::set<std::string, std::less<>> buttons;
};

// What the devices report for one frame: the touch-control package's on-screen controls, the engine's own
// keyboard and game-pad axes and buttons, and the keys held (key codes shared by both: 27 is the back key).
struct InputFrame {
    DeviceState touch;
    DeviceState engine;
    std::set<int32_t> keys;
};

// Key codes the game asks for. Letters and Escape use their ASCII codes, as the desktop shell's keyboard does.
namespace keys {
inline constexpr int32_t kEscape = 27; // also the phone's back key
inline constexpr int32_t kN = 110;
} // namespace keys

} // namespace mallard
