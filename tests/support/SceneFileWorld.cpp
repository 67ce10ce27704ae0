/*
 * Registers the component types of the platform and the game on GameWorld's engine, then makes the
 * scene files its source of scenes.
 */
#include "support/SceneFileWorld.h"

#include "GameTypes.h"
#include "platform/PlatformTypes.h"
#include "platform/io/SceneFiles.h"

namespace mallard::test {

SceneFileWorld::SceneFileWorld(float dt, const TestAdSettings& ads) : GameWorld(dt, ads) {
    registerPlatformTypes(engine().types());
    registerGameTypes(engine().types());
    engine().setSceneSource(std::make_unique<SceneFiles>(MALLARD_ASSET_DIR));
}

} // namespace mallard::test
