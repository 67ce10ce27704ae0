/*
 * Hands the descriptor of each of the seven UI component types to the registry. The list is
 * written by hand, so a new UI component needs its own line here to be registered with the others.
 */
#include "platform/ui/UiTypes.h"

#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace mallard {

void registerUiTypes(TypeRegistry& registry) {
    registry.add(Button::staticType());
    registry.add(Canvas::staticType());
    registry.add(CanvasGroup::staticType());
    registry.add(Image::staticType());
    registry.add(RectTransform::staticType());
    registry.add(Slider::staticType());
    registry.add(Text::staticType());
}

} // namespace mallard
