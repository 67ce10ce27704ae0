/*
 * Hands the cut scenes' single component type to the given registry.
 */
#include "cutscenes/CutscenesTypes.h"

#include "cutscenes/UpdatedCutScene.h"

namespace mallard {

void registerCutscenesTypes(TypeRegistry& registry) {
    registry.add(UpdatedCutScene::staticType());
}

} // namespace mallard
