/*
 * Holds the fixed tables that tie keyboard keys and game-pad buttons to control names, and hands
 * them out as read-only spans. The tables are compile-time constants with static storage, so a
 * span stays valid for the whole run.
 */
#include "app/shell/DeviceMapping.h"

#include <array>

namespace mallard {

namespace {

// Both Shift keys give "Sprint", so a button may have several rows. The help text lists buttons in
// the order they first appear here.
constexpr std::array kKeys{
    KeyBinding{SDLK_SPACE, "Jump"},    KeyBinding{SDLK_e, "Eating"},      KeyBinding{SDLK_j, "Fire1"},
    KeyBinding{SDLK_k, "Fire2"},       KeyBinding{SDLK_r, "FlyUPButton"}, KeyBinding{SDLK_f, "FlyDownButton"},
    KeyBinding{SDLK_LSHIFT, "Sprint"}, KeyBinding{SDLK_RSHIFT, "Sprint"},
};

constexpr std::array kPad{
    PadBinding{SDL_CONTROLLER_BUTTON_A, "Jump"},
    PadBinding{SDL_CONTROLLER_BUTTON_B, "Eating"},
    PadBinding{SDL_CONTROLLER_BUTTON_X, "Fire1"},
    PadBinding{SDL_CONTROLLER_BUTTON_Y, "Fire2"},
    PadBinding{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, "FlyUPButton"},
    PadBinding{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, "FlyDownButton"},
    PadBinding{SDL_CONTROLLER_BUTTON_LEFTSTICK, "Sprint"},
};

// Each direction has a letter and an arrow key, and opposite directions carry opposite signs.
constexpr std::array kAxisKeys{
    AxisKey{SDLK_d, "Horizontal", 1.0f},  AxisKey{SDLK_RIGHT, "Horizontal", 1.0f},
    AxisKey{SDLK_a, "Horizontal", -1.0f}, AxisKey{SDLK_LEFT, "Horizontal", -1.0f},
    AxisKey{SDLK_w, "Vertical", 1.0f},    AxisKey{SDLK_UP, "Vertical", 1.0f},
    AxisKey{SDLK_s, "Vertical", -1.0f},   AxisKey{SDLK_DOWN, "Vertical", -1.0f},
};

} // namespace

std::span<const KeyBinding> keyBindings() {
    return kKeys;
}
std::span<const PadBinding> padBindings() {
    return kPad;
}
std::span<const AxisKey> axisKeys() {
    return kAxisKeys;
}

} // namespace mallard
