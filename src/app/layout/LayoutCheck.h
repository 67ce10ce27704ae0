#pragma once

#include "platform/ui/UiLayout.h"

#include <glm/vec2.hpp>
#include <string>
#include <vector>

namespace mallard {

class Engine;
class Font;

// A window shape the layout is checked at.
struct ScreenShape {
    std::string name;   // "19.5:9"
    glm::ivec2 pixels;  // the drawable size
    bool phone = false; // buttons must then be a finger wide
};

// 16:9, a 19.5:9 phone held sideways, 4:3 and 21:9.
const std::vector<ScreenShape>& checkedShapes();

// The smallest button a finger hits reliably, in the phone's pixels: 9 mm at its density (457 pixels an inch).
float fingerPixels();

// What one screen shows, as the shell would draw it at one window size: the UI's elements (on-screen controls
// included, as on a touch screen) and the banner adverts.
struct LayoutScreen {
    std::vector<UiElement> elements;
    std::vector<UiRect> banners;
    glm::vec2 canvasSize{0.0f};
    float pixelsPerUnit = 1.0f; // window pixels per canvas unit
    bool phone = false;
};

// The screen as the engine has it now, laid out for this shape.
LayoutScreen layoutScreen(const Engine& engine, const ScreenShape& shape);

// Every fault of the screen, one line each naming the elements by their object paths:
// - two visible elements that overlap, unless one contains the other (a label on its button), the text is a caption
//   on an image beside it (a bar's label), or a UiLayer declares it (a backdrop under everything; a panel, which
//   covers what it is over and carries what is put on it);
// - a text that does not fit its box at its font size (wrapped out of it, or a word cut);
// - a visible element outside the screen, outside the panel it is in, or under a banner advert (unless a sheet over
//   the whole screen has put it out of play); banners in two places at once;
// - on a phone, a button smaller than a finger.
// Texts are measured with `font` (the shell's default font).
std::vector<std::string> layoutFaults(const LayoutScreen& screen, Font& font);

// "HUD/SuccessBox/NextButton".
std::string objectPath(const SceneObject& object);

} // namespace mallard
