#pragma once

#include <SDL.h>

namespace mallard {

class Engine;
class UiService;

// Keyboard and game pads drive the menus and panels through the UI's focus: Tab (Shift+Tab back) and the arrows
// move it, Enter presses the focused button; a pad's d-pad moves it and A presses. During play the arrows and
// the pad belong to the duck, so only Tab and Enter navigate there.
class MenuNavigation {
public:
    // inMenus: no on-screen joystick is shown (a menu, or a panel over the level).
    static void handleEvent(const SDL_Event& event, UiService& ui, bool inMenus);
    // With nothing focused, focuses the first choice of the topmost panel that shows one (UiLayer::firstChoice).
    static void focusFirstChoice(const Engine& engine, UiService& ui);
};

} // namespace mallard
