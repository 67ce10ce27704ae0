#include "level_flow/LevelFlowTypes.h"

#include "level_flow/CLProgress.h"
#include "level_flow/GameManager.h"
#include "level_flow/LevelProgress.h"
#include "level_flow/LevelResult.h"

namespace mallard {

void registerLevelFlowTypes(TypeRegistry& registry) {
    registry.add(CLProgress::staticType());
    registry.add(GameManager::staticType());
    registry.add(LevelProgress::staticType());
    registry.add(LevelResult::staticType());
}

} // namespace mallard
