/*
 * Registers the canvas component with its sort order as scene field.
 */
#include "platform/ui/Canvas.h"

namespace mallard {

MALLARD_DEFINE_COMPONENT(Canvas, {.fields = {field<&Canvas::sortOrder>("sortOrder")}});

} // namespace mallard
