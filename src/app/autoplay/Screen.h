#pragma once

#include "platform/ui/UiLayout.h"

#include <cstdint>
#include <set>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

namespace mallard {

class Button;
class Engine;
class SceneObject;

// A button a player can see and press now: drawn, clickable, and what a press at its centre reaches.
struct ShownButton {
    Button* button = nullptr;
    glm::vec2 centre{0.0f};
    std::string_view action; // the method its first binding calls (what its label says), empty for none
    int32_t argument = 0;    // that binding's number (a level button's level), 0 for none
};

// The UI as drawn this frame. Valid until the world changes (the next frame, any creation or destruction).
class Screen {
public:
    static Screen read(const Engine& engine, glm::vec2 canvasSize);

    // The first shown button whose label calls `action`, or null.
    const ShownButton* button(std::string_view action) const;
    const ShownButton* button(const Button* which) const;
    const std::vector<ShownButton>& buttons() const { return buttons_; }
    // Whether this object is drawn (active, under an enabled canvas).
    bool shows(const SceneObject* object) const { return object && drawn_.contains(object); }
    // Whether the on-screen control of this named button ("Fire1", "FlyUPButton") is drawn to be pressed.
    bool showsControl(std::string_view name) const { return controls_.contains(name); }

private:
    std::vector<ShownButton> buttons_;
    std::unordered_set<const SceneObject*> drawn_;
    std::set<std::string, std::less<>> controls_;
};

} // namespace mallard
