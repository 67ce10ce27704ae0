#pragma once

#include "platform/input/InputBackend.h"

#include <SDL.h>
#include <map>
#include <set>

namespace mallard {

class OnScreenControls;

// The devices of the desktop: keyboard and game pads give the touch-control names (DeviceMapping) and the
// engine's own axes and "Jump"; the on-screen controls add what the pointers on them give. A key or pad button
// that goes down and up between two frames still counts as held for one frame.
class SdlInputBackend final : public InputBackend {
public:
    explicit SdlInputBackend(const OnScreenControls& controls) : controls_(controls) {}
    ~SdlInputBackend() override;
    SdlInputBackend(const SdlInputBackend&) = delete;
    SdlInputBackend& operator=(const SdlInputBackend&) = delete;

    // Keyboard and game-pad events (others are ignored), before the frame they belong to.
    void handleEvent(const SDL_Event& event);
    const InputFrame& read(int64_t frameIndex, double unscaledSeconds) override;
    // In the menus and panels the pad's d-pad and A move and press the UI's focus (MenuNavigation) and give the
    // game nothing; B is the back key there.
    void setInMenus(bool inMenus) { inMenus_ = inMenus; }

private:
    void buildFrame();
    bool keyDown(SDL_Keycode key) const { return heldKeys_.contains(key) || tappedKeys_.contains(key); }
    bool padDown(int button) const { return heldPad_.contains(button) || tappedPad_.contains(button); }
    bool padForGame(int button) const;
    float stick(SDL_GameControllerAxis axis) const;

    const OnScreenControls& controls_;
    std::set<SDL_Keycode> heldKeys_, tappedKeys_;
    std::set<int> heldPad_, tappedPad_;
    std::map<SDL_JoystickID, SDL_GameController*> pads_;
    InputFrame frame_;
    int64_t frameIndex_ = -1;
    bool inMenus_ = false;
};

} // namespace mallard
