/*
 * Registers the level flow's two component types, CLProgress and GameManager, with the given
 * registry.
 */
#include "level_flow/LevelFlowTypes.h"

#include "level_flow/CLProgress.h"
#include "level_flow/GameManager.h"

namespace mallard {

void registerLevelFlowTypes(TypeRegistry& registry) {
    registry.add(CLProgress::staticType());
    registry.add(GameManager::staticType());
}

} // namespace mallard
