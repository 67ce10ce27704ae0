#pragma once

#include "platform/ui/UiLayout.h"

#include <vector>

namespace mallard {

// On a desktop the on-screen joystick and buttons are drawn only once a finger has touched the screen: a player
// with keys or a pad does not need them over the picture. Their objects stay as the game sets them; only the
// drawing skips them. A control hint under a control is still drawn, as it names the key.
void dropOnScreenControls(std::vector<UiElement>& elements);

// True when an on-screen joystick is among the elements: play is on, and the arrows and the pad move the duck.
bool showsJoystick(const std::vector<UiElement>& elements);

} // namespace mallard
