/*
 * Registers the button's name as the component's one listed field.
 */
#include "platform/render/OnScreenButton.h"

namespace mallard {

MALLARD_DEFINE_COMPONENT(OnScreenButton, {.fields = {field<&OnScreenButton::buttonName>("buttonName")}});

} // namespace mallard
