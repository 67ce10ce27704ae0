/*
 * Schedules the object's removal at creation, so no countdown per frame is needed.
 */
#include "enemies/DestroyItSelf.h"

#include "platform/core/Engine.h"

using namespace mallard;

MALLARD_DEFINE_COMPONENT(DestroyItSelf, {.fields = {field<&DestroyItSelf::Time>("Time")}});

void DestroyItSelf::onCreated() {
    engine().destroy(gameObject(), Time);
}
