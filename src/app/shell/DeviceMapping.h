#pragma once

#include "options/ControlHint.h"

#include <SDL.h>
#include <optional>
#include <span>
#include <string_view>

namespace mallard {

// Which keyboard keys and game-pad buttons give which touch-control button. Also read by the help overlay,
// so what it lists is what the keys do.
struct KeyBinding {
    SDL_Keycode key;
    std::string_view button;
};
struct PadBinding {
    SDL_GameControllerButton pad;
    std::string_view button;
};
// A key that moves along an axis: +1 or -1 on "Horizontal" or "Vertical".
struct AxisKey {
    SDL_Keycode key;
    std::string_view axis;
    float direction;
};

// What a player calls a touch-control button: "Fire1" is "attack". The button's own name when it has none.
std::string_view actionName(std::string_view button);

// The device an event shows the player is using, for the control hints' words; none for events that do not tell
// (a mouse, a window event, a pad's stick resting in its dead zone).
std::optional<ControlHint::Device> deviceOf(const SDL_Event& event);

std::span<const KeyBinding> keyBindings();
std::span<const PadBinding> padBindings();
std::span<const AxisKey> axisKeys();

// The engine's own input has one button of its own.
inline constexpr std::string_view kEngineJump = "Jump";
// Game-pad sticks: offsets below this read 0.
inline constexpr float kStickDeadZone = 0.2f;

} // namespace mallard
