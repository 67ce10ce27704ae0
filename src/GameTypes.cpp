#include "GameTypes.h"

#include "ads/AdsTypes.h"
#include "cutscenes/CutscenesTypes.h"
#include "frontend/FrontendTypes.h"
#include "level_flow/LevelFlowTypes.h"
#include "objectives/ObjectivesTypes.h"
#include "player/PlayerTypes.h"

namespace mallard {

void registerGameTypes(TypeRegistry& registry) {
    registerLevelFlowTypes(registry);
    registerObjectivesTypes(registry);
    registerPlayerTypes(registry);
    registerCutscenesTypes(registry);
    registerFrontendTypes(registry);
    registerAdsTypes(registry);
}

} // namespace mallard
