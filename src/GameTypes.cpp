#include "GameTypes.h"

#include "ads/AdsTypes.h"
#include "companion/CompanionTypes.h"
#include "enemies/EnemiesTypes.h"
#include "level_flow/LevelFlowTypes.h"
#include "objectives/ObjectivesTypes.h"
#include "player/PlayerTypes.h"

namespace mallard {

void registerGameTypes(TypeRegistry& registry) {
    registerLevelFlowTypes(registry);
    registerObjectivesTypes(registry);
    registerPlayerTypes(registry);
    registerEnemiesTypes(registry);
    registerCompanionTypes(registry);
    registerAdsTypes(registry);
}

} // namespace mallard
