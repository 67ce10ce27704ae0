/*
 * Turns SDL events into one InputFrame per game frame. handleEvent keeps which keys and pad
 * buttons are down and which went down since the last frame; read builds the frame from both, once
 * per frame index. Events must come in before the first read of their frame, or they show up a
 * frame later. Button state is shared by all pads, and for a stick axis the strongest pad wins.
 */
#include "app/shell/SdlInputBackend.h"

#include "app/shell/DeviceMapping.h"
#include "platform/core/Log.h"
#include "platform/render/OnScreenControls.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace mallard {

namespace {

// Several devices feed one axis and the strongest push wins, whatever its sign: 1.0 from a key
// stays against 0.4 or -1.0 from a stick, since a tie keeps the first.
void keepLarger(DeviceState& device, std::string_view axis, float value) {
    float& slot = device.axes[std::string(axis)];
    if (std::abs(value) > std::abs(slot)) slot = value;
}

} // namespace

SdlInputBackend::~SdlInputBackend() {
    for (auto& [id, pad] : pads_)
        SDL_GameControllerClose(pad);
}

void SdlInputBackend::handleEvent(const SDL_Event& event) {
    switch (event.type) {
    case SDL_KEYDOWN:
        // A repeat would put a held key back among the taps, and a release before the next frame
        // would then count one frame too long.
        if (event.key.repeat) break;
        heldKeys_.insert(event.key.keysym.sym);
        tappedKeys_.insert(event.key.keysym.sym);
        break;
    case SDL_KEYUP:
        heldKeys_.erase(event.key.keysym.sym);
        break;
    case SDL_CONTROLLERBUTTONDOWN:
        heldPad_.insert(event.cbutton.button);
        tappedPad_.insert(event.cbutton.button);
        break;
    case SDL_CONTROLLERBUTTONUP:
        heldPad_.erase(event.cbutton.button);
        break;
    case SDL_CONTROLLERDEVICEADDED:
        // cdevice.which is a device index here but an instance id on removal, so the pad is filed
        // under its instance id.
        if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which))
            pads_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad))] = pad;
        else
            Log::warning(std::string("a game pad was plugged in but cannot be opened: ") + SDL_GetError());
        break;
    case SDL_CONTROLLERDEVICEREMOVED:
        if (auto it = pads_.find(event.cdevice.which); it != pads_.end()) {
            SDL_GameControllerClose(it->second);
            pads_.erase(it);
        }
        break;
    default:
        break;
    }
}

const InputFrame& SdlInputBackend::read(int64_t frameIndex, double /*unscaledSeconds*/) {
    // Later reads with the same index get the same frame, so clearing the taps here loses none of
    // them.
    if (frameIndex != frameIndex_) {
        frameIndex_ = frameIndex;
        buildFrame();
        tappedKeys_.clear();
        tappedPad_.clear();
    }
    return frame_;
}

bool SdlInputBackend::padForGame(int button) const {
    if (!padDown(button)) return false;
    if (!inMenus_) return true;
    switch (button) {
    case SDL_CONTROLLER_BUTTON_A:
    case SDL_CONTROLLER_BUTTON_B:
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT:
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT:
    case SDL_CONTROLLER_BUTTON_DPAD_UP:
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN:
        return false;
    default:
        return true;
    }
}

float SdlInputBackend::stick(SDL_GameControllerAxis axis) const {
    float strongest = 0.0f;
    for (const auto& [id, pad] : pads_) {
        // The axis runs from -32768 to 32767, so full deflection one way falls slightly below -1
        // and needs the clamp.
        const float v = static_cast<float>(SDL_GameControllerGetAxis(pad, axis)) / 32767.0f;
        if (std::abs(v) > std::abs(strongest)) strongest = std::clamp(v, -1.0f, 1.0f);
    }
    return std::abs(strongest) < kStickDeadZone ? 0.0f : strongest;
}

void SdlInputBackend::buildFrame() {
    frame_ = {};
    for (SDL_Keycode key : heldKeys_)
        frame_.keys.insert(static_cast<int32_t>(key));
    for (SDL_Keycode key : tappedKeys_)
        frame_.keys.insert(static_cast<int32_t>(key));
    if (padDown(SDL_CONTROLLER_BUTTON_BACK)) frame_.keys.insert(keys::kEscape); // the pad's back is the back key
    if (inMenus_ && padDown(SDL_CONTROLLER_BUTTON_B)) frame_.keys.insert(keys::kEscape);

    DeviceState& touch = frame_.touch;
    for (const KeyBinding& b : keyBindings())
        if (keyDown(b.key)) touch.buttons.insert(std::string(b.button));
    for (const PadBinding& b : padBindings())
        if (padForGame(b.pad)) touch.buttons.insert(std::string(b.button));

    // Keys and d-pad add up before the clamp: opposite directions cancel to 0, and d-pad right
    // with a +1 key gives 2, cut to 1.
    std::map<std::string_view, float> keyAxes{{"Horizontal", 0.0f}, {"Vertical", 0.0f}};
    for (const AxisKey& k : axisKeys())
        if (keyDown(k.key)) keyAxes[k.axis] += k.direction;
    if (padForGame(SDL_CONTROLLER_BUTTON_DPAD_RIGHT)) keyAxes["Horizontal"] += 1.0f;
    if (padForGame(SDL_CONTROLLER_BUTTON_DPAD_LEFT)) keyAxes["Horizontal"] -= 1.0f;
    if (padForGame(SDL_CONTROLLER_BUTTON_DPAD_UP)) keyAxes["Vertical"] += 1.0f;
    if (padForGame(SDL_CONTROLLER_BUTTON_DPAD_DOWN)) keyAxes["Vertical"] -= 1.0f;
    for (auto& [axis, value] : keyAxes) {
        keepLarger(touch, axis, std::clamp(value, -1.0f, 1.0f));
    }
    keepLarger(touch, "Horizontal", stick(SDL_CONTROLLER_AXIS_LEFTX));
    keepLarger(touch, "Vertical", -stick(SDL_CONTROLLER_AXIS_LEFTY)); // SDL's stick y points down

    // The engine's own input sees the same devices, with only its own button.
    frame_.engine.axes = touch.axes;
    if (touch.buttons.contains(kEngineJump)) frame_.engine.buttons.insert(std::string(kEngineJump));
    // Comes after the copy to engine, so what the on-screen controls put into touch stays out of
    // the engine's input.
    controls_.publish(touch);
}

} // namespace mallard
