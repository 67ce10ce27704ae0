/*
 * Registers three component types, the direction checkpoint, the quest and the trigger, through
 * one call on the registry passed in.
 */
#include "objectives/ObjectivesTypes.h"

#include "objectives/DirectionCheckpoint.h"
#include "objectives/QuestGame.h"
#include "objectives/TriggerScript.h"

namespace mallard {

void registerObjectivesTypes(TypeRegistry& registry) {
    registry.add(DirectionCheckpoint::staticType());
    registry.add(QuestGame::staticType());
    registry.add(TriggerScript::staticType());
}

} // namespace mallard
