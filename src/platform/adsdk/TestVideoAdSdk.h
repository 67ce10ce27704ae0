#pragma once

#include "platform/adsdk/TestAdNetwork.h"
#include "platform/adsdk/VideoAdSdk.h"

namespace mallard {

struct TestVideoAdSettings {
    float initDelaySeconds = 0.2f; // unscaled seconds until start-up completes and the first load begins
    TestFill video;
};

// The local test network behind the video-ad SDK: after start-up it loads the default placement, and loads
// again each time a video has been closed.
class TestVideoAdSdk final : public VideoAdSdk, public TestAdNetwork {
public:
    // The name under which the default placement is recorded.
    static constexpr const char* kDefaultPlacement = "video";

    TestVideoAdSdk(Engine& engine, AdScreen& screen, TestVideoAdSettings settings = {});
    ~TestVideoAdSdk() override;

    void initialize(const std::string& gameId) override;
    bool isInitialized() const override { return initialized_; }
    bool isReady() const override { return ready_; }
    bool show() override;

    EndSlot endSlot() const override { return EndSlot::AdNetworks; }
    void endFrame(Engine& engine) override;

    const std::string& gameId() const { return gameId_; }
    TestVideoAdSettings& settings() { return settings_; }

private:
    void loadVideo();

    TestVideoAdSettings settings_;
    AdId placement_;
    std::string gameId_;
    bool initialized_ = false;
    bool ready_ = false;
};

} // namespace mallard
