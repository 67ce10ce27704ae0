#include "platform/adsdk/TestVideoAdSdk.h"

#include "platform/adsdk/AdScreen.h"
#include "platform/core/Engine.h"

namespace mallard {

TestVideoAdSdk::TestVideoAdSdk(Engine& engine, AdScreen& screen, TestVideoAdSettings settings)
    : TestAdNetwork(engine, screen, "video ads"), settings_(settings), placement_(registerAd()) {}

TestVideoAdSdk::~TestVideoAdSdk() {
    unregisterAd(placement_);
}

void TestVideoAdSdk::initialize(const std::string& gameId) {
    if (gameId.empty()) return warn("initialize refused: no game id");
    if (!gameId_.empty()) {
        if (gameId != gameId_) warn("already started with game id \"" + gameId_ + "\", not \"" + gameId + "\"");
        return;
    }
    gameId_ = gameId;
    after(settings_.initDelaySeconds, kNetwork, 0, [this] {
        initialized_ = true;
        loadVideo();
    });
}

bool TestVideoAdSdk::show() {
    if (!ready_) {
        warn("video shown while none is ready");
        return false;
    }
    ready_ = false;
    recordShow(AdKind::Video, kDefaultPlacement);
    screen_.openFullScreen({networkName(), AdKind::Video, kDefaultPlacement}, [this] { loadVideo(); });
    return true;
}

void TestVideoAdSdk::endFrame(Engine& engine) {
    advance(engine.time().unscaledDeltaTime);
}

// The SDK loads by itself; a failed or empty load leaves the placement not ready (the game reads no result).
void TestVideoAdSdk::loadVideo() {
    recordRequest(AdKind::Video, kDefaultPlacement);
    const TestFill fill = settings_.video;
    after(fill.delaySeconds, placement_, nextGeneration(placement_),
          [this, filled = !loadOutcome(fill.mode, kDefaultPlacement)] { ready_ = filled; });
}

} // namespace mallard
