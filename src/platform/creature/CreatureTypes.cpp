/*
 * Registers the module's four component types by name; call it once per registry, since a second
 * call logs each type as a duplicate.
 */
#include "platform/creature/CreatureTypes.h"

#include "platform/creature/CreatureInputController.h"
#include "platform/creature/CreatureMotor.h"
#include "platform/creature/CreatureWalker.h"
#include "platform/creature/OrbitCamera.h"

namespace mallard {

void registerCreatureTypes(TypeRegistry& registry) {
    registry.add(CreatureInputController::staticType());
    registry.add(CreatureMotor::staticType());
    registry.add(CreatureWalker::staticType());
    registry.add(OrbitCamera::staticType());
}

} // namespace mallard
