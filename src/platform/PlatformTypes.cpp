/*
 * Fills a type registry by passing it to each module's own registration function, physics first
 * and render last. A new module's component types reach the registry here only once its call is
 * added.
 */
#include "platform/PlatformTypes.h"

#include "platform/adsdk/AdSdkTypes.h"
#include "platform/anim/AnimTypes.h"
#include "platform/audio/AudioTypes.h"
#include "platform/creature/CreatureTypes.h"
#include "platform/physics/PhysicsTypes.h"
#include "platform/render/RenderTypes.h"
#include "platform/ui/UiTypes.h"

namespace mallard {

void registerPlatformTypes(TypeRegistry& registry) {
    registerPhysicsTypes(registry);
    registerCreatureTypes(registry);
    registerAnimTypes(registry);
    registerUiTypes(registry);
    registerAudioTypes(registry);
    registerAdSdkTypes(registry);
    registerRenderTypes(registry);
}

} // namespace mallard
