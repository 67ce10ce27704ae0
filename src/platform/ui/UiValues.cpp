/*
 * Ties the fields of the UI value records to their serialized names and tests points against
 * rectangles.
 */
#include "platform/ui/UiValues.h"

namespace mallard {

MALLARD_DEFINE_RECORD(UiVec2, "UiVec2", field<&UiVec2::x>("x"), field<&UiVec2::y>("y"));

MALLARD_DEFINE_RECORD(UiColor, "UiColor", field<&UiColor::r>("r"), field<&UiColor::g>("g"), field<&UiColor::b>("b"),
                      field<&UiColor::a>("a"));

// A rectangle whose min exceeds its max on either axis contains no point.
bool UiRect::contains(glm::vec2 point) const {
    return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
}

} // namespace mallard
