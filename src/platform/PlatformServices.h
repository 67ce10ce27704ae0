#pragma once

#include "platform/adsdk/TestAdNetworks.h"
#include "platform/audio/Mixer.h"
#include "platform/input/InputBackend.h"
#include "platform/store/SettingsStore.h"
#include "platform/system/UrlOpener.h"
#include "platform/system/Vibrator.h"

#include <filesystem>
#include <memory>

namespace mallard {

class Engine;

// What differs between a headless run, a test and the desktop shell: where input comes from, where sound goes,
// how links open, whether the device vibrates and whether full-screen adverts close by themselves.
struct Backends {
    std::shared_ptr<InputBackend> input;
    std::unique_ptr<Mixer> mixer;
    std::unique_ptr<UrlOpener> urlOpener;
    std::unique_ptr<Vibrator> vibrator; // none where the device has no vibration
    TestAdSettings ads;
};
// Scripted (silent) input, a recording mixer, URL opener and vibrator, adverts that close after a while.
Backends headlessBackends();

struct PlatformSetup {
    std::filesystem::path assetRoot; // the sounds, clips and models are read from here
    std::unique_ptr<SettingsStore> store;
    Backends backends;
};

// Every platform service the game needs, the same for the runner, the shell, the test fixtures and the
// benchmarks: the store, input, UI, the ad networks with their main-thread queue, physics, animation, sounds,
// links, quit and materials. Phase 1 runs by the services' frame slots; the other hooks in this order.
// Returns the ad networks, which tests and the shell drive.
TestAdNetworks installPlatformServices(Engine& engine, PlatformSetup setup);

} // namespace mallard
