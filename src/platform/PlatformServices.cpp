#include "platform/PlatformServices.h"

#include "platform/anim/AnimationService.h"
#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/RecordingMixer.h"
#include "platform/core/Engine.h"
#include "platform/input/InputServices.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/MaterialLibrary.h"
#include "platform/system/Application.h"
#include "platform/system/RecordingUrlOpener.h"
#include "platform/ui/UiService.h"

namespace mallard {

Backends headlessBackends() {
    return {.input = std::make_shared<ScriptedInputBackend>(),
            .mixer = std::make_unique<RecordingMixer>(),
            .urlOpener = std::make_unique<RecordingUrlOpener>(),
            .vibrator = std::make_unique<RecordingVibrator>(),
            .ads = {}};
}

TestAdNetworks installPlatformServices(Engine& engine, PlatformSetup setup) {
    Backends& backends = setup.backends;
    engine.addService(std::move(setup.store));
    addInputServices(engine, std::move(backends.input));
    engine.addService(std::make_unique<UiService>());
    const TestAdNetworks ads = installTestAdNetworks(engine, backends.ads);
    engine.addService(std::make_unique<PhysicsWorld>());
    engine.addService(std::make_unique<AnimationService>(setup.assetRoot / "anims"));
    engine.addService(std::make_unique<AudioClipLibrary>(setup.assetRoot / "sounds"));
    engine.addService(std::move(backends.mixer));
    engine.addService(std::move(backends.urlOpener));
    if (backends.vibrator) engine.addService(std::move(backends.vibrator));
    engine.addService(std::make_unique<Application>());
    auto materials = std::make_unique<MaterialLibrary>();
    materials->loadFolder(setup.assetRoot / "models");
    engine.addService(std::move(materials));
    return ads;
}

} // namespace mallard
