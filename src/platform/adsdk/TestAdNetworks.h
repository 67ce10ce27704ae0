#pragma once

#include "platform/adsdk/AdScreen.h"
#include "platform/adsdk/MainThreadExecutor.h"
#include "platform/adsdk/TestMainAdSdk.h"
#include "platform/adsdk/TestThirdAdSdk.h"
#include "platform/adsdk/TestVideoAdSdk.h"

namespace mallard {

struct TestAdSettings {
    TestMainAdSettings main;
    TestVideoAdSettings video;
    TestThirdAdSettings third;
    AdScreenSettings screen;
};

// The services installTestAdNetworks added, for tests and the shell to read.
struct TestAdNetworks {
    MainThreadExecutor& executor;
    AdScreen& screen;
    TestMainAdSdk& main;
    TestVideoAdSdk& video;
    TestThirdAdSdk& third;
};

// Adds the main-thread executor, the ad screen and the three local test networks to the engine, in that order.
TestAdNetworks installTestAdNetworks(Engine& engine, const TestAdSettings& settings = {});

} // namespace mallard
