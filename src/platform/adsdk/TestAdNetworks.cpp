/*
 * Builds the ad services in dependency order: the executor and the screen come first because the
 * networks' constructors take references to them. Only the main SDK receives the executor, while
 * all three networks share one screen.
 */
#include "platform/adsdk/TestAdNetworks.h"

#include "platform/core/Engine.h"

namespace mallard {

TestAdNetworks installTestAdNetworks(Engine& engine, const TestAdSettings& settings) {
    auto& executor = engine.addService(std::make_unique<MainThreadExecutor>());
    auto& screen = engine.addService(std::make_unique<AdScreen>(settings.screen));
    auto& main = engine.addService(std::make_unique<TestMainAdSdk>(engine, executor, screen, settings.main));
    auto& video = engine.addService(std::make_unique<TestVideoAdSdk>(engine, screen, settings.video));
    auto& third = engine.addService(std::make_unique<TestThirdAdSdk>(engine, screen, settings.third));
    return {executor, screen, main, video, third};
}

} // namespace mallard
