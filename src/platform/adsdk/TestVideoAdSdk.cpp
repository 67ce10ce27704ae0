/*
 * Simulates a video SDK that manages its own loading. Initialization starts a delay, its end
 * starts the first load, and the answer sets the ready flag; a show clears the flag and loads
 * again on close. Both the delay and the answers depend on endFrame being called.
 */
#include "platform/adsdk/TestVideoAdSdk.h"

#include "platform/core/Engine.h"

namespace mallard {

TestVideoAdSdk::TestVideoAdSdk(Engine& engine, AdScreen& screen, TestVideoAdSettings settings)
    : TestAdNetwork(engine, screen, "video ads"), settings_(settings), placement_(registerAd()) {}

TestVideoAdSdk::~TestVideoAdSdk() {
    unregisterAd(placement_);
}

void TestVideoAdSdk::initialize(const std::string& gameId) {
    if (gameId.empty()) return warn("initialize refused: no game id");
    // The stored id doubles as the started mark. It is set before the delay ends, so a second call
    // during start-up does not schedule another completion.
    if (!gameId_.empty()) {
        if (gameId != gameId_) warn("already started with game id \"" + gameId_ + "\", not \"" + gameId + "\"");
        return;
    }
    gameId_ = gameId;
    after(settings_.initDelaySeconds, [this] {
        initialized_ = true;
        loadVideo();
    });
}

bool TestVideoAdSdk::show() {
    if (!ready_) {
        warn("video shown while none is ready");
        return false;
    }
    // Cleared before the video opens, so isReady stays false until the load that follows the close
    // has succeeded.
    ready_ = false;
    showFullScreen(AdKind::Video, kDefaultPlacement, [this] { loadVideo(); });
    return true;
}

void TestVideoAdSdk::endFrame(Engine& engine) {
    advance(engine.time().unscaledDeltaTime);
}

// The SDK loads by itself; a failed or empty load leaves the placement not ready (the game reads no result).
void TestVideoAdSdk::loadVideo() {
    requestLoad(placement_, AdKind::Video, kDefaultPlacement, settings_.video,
                [this](const std::optional<AdError>& error) { ready_ = !error; });
}

} // namespace mallard
