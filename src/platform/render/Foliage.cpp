/*
 * Registers the foliage settings as named fields of the component; no cutting or swaying is done
 * here.
 */
#include "platform/render/Foliage.h"

namespace mallard {

MALLARD_DEFINE_COMPONENT(Foliage, {.fields = {field<&Foliage::alphaCutoff>("alphaCutoff"),
                                              field<&Foliage::swayAmount>("swayAmount"),
                                              field<&Foliage::swaySpeed>("swaySpeed")}});

} // namespace mallard
