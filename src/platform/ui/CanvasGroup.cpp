/*
 * Registers the group's three settings as named fields; how groups combine is not worked out here.
 */
#include "platform/ui/CanvasGroup.h"

namespace mallard {

MALLARD_DEFINE_COMPONENT(CanvasGroup, {.fields = {field<&CanvasGroup::alpha>("alpha"),
                                                  field<&CanvasGroup::interactable>("interactable"),
                                                  field<&CanvasGroup::blocksRaycasts>("blocksRaycasts")}});

} // namespace mallard
