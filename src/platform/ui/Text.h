#pragma once

#include "platform/core/Component.h"
#include "platform/ui/UiValues.h"

#include <cstdint>
#include <string>

namespace mallard {

enum class TextHorizontal { Left, Center, Right };
enum class TextVertical { Upper, Middle, Lower };
struct TextAlignment {
    TextHorizontal horizontal = TextHorizontal::Left;
    TextVertical vertical = TextVertical::Upper;
    bool operator==(const TextAlignment&) const = default;
};

// A line or block of UTF-8 text drawn inside the object's rectangle.
class Text : public Component {
    MALLARD_COMPONENT(Text)

    std::string text;
    int32_t fontSize = 14; // canvas pixels
    UiColor color{0.2f, 0.2f, 0.2f, 1.0f};
    // "upperLeft", "upperCenter", "upperRight", "middleLeft", "middleCenter", "middleRight", "lowerLeft",
    // "lowerCenter" or "lowerRight".
    std::string alignment = "upperLeft";
    FontAsset font; // "" is the shell's default font
    // Labels let clicks through to the button beneath them by default.
    bool raycastTarget = false;

    // Reports an alignment that is not one of the names above (it then aligns upper left).
    void onCreated() override;
    TextAlignment align() const;
};

} // namespace mallard
