/*
 * Passes one registry through the registration function of each game folder. A new folder needs
 * its own call here, or its component types stay unknown to whatever is built from the registry,
 * the fuzz seeds included.
 */
#include "GameTypes.h"

#include "ads/AdsTypes.h"
#include "companion/CompanionTypes.h"
#include "cutscenes/CutscenesTypes.h"
#include "enemies/EnemiesTypes.h"
#include "frontend/FrontendTypes.h"
#include "level_flow/LevelFlowTypes.h"
#include "objectives/ObjectivesTypes.h"
#include "options/OptionsTypes.h"
#include "player/PlayerTypes.h"

namespace mallard {

void registerGameTypes(TypeRegistry& registry) {
    registerLevelFlowTypes(registry);
    registerObjectivesTypes(registry);
    registerPlayerTypes(registry);
    registerEnemiesTypes(registry);
    registerCompanionTypes(registry);
    registerCutscenesTypes(registry);
    registerFrontendTypes(registry);
    registerAdsTypes(registry);
    registerOptionsTypes(registry);
}

} // namespace mallard
