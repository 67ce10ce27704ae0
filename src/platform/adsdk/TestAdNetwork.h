#pragma once

#include "platform/adsdk/AdFormat.h"
#include "platform/adsdk/AdScreen.h"

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace mallard {

class Engine;

// How a local test network answers a load: it fills after the delay, or after the delay reports that it had
// nothing to give (NoFill: the advert never fills) or that the load failed (Fail).
enum class FillMode { Fill, NoFill, Fail };

struct TestFill {
    FillMode mode = FillMode::Fill;
    float delaySeconds = 0.5f; // unscaled seconds from the load to its answer
};

// A load or show seen by a local test network.
struct AdRecord {
    AdKind kind = AdKind::Banner;
    std::string unitId;
    int64_t frame = 0;
};

// What the three local test networks share: their clock (unscaled time, advanced at the end of each frame,
// so answers reach the game in the frame after), the timers of pending answers, the live adverts, and the
// record of every request and show. No network traffic: everything is decided by the settings.
// Advert handles must be released before their network (the engine destroys objects before services).
class TestAdNetwork {
public:
    TestAdNetwork(const TestAdNetwork&) = delete;
    TestAdNetwork& operator=(const TestAdNetwork&) = delete;

    // Every load (request) and every show, in order.
    const std::vector<AdRecord>& requests() const { return requests_; }
    const std::vector<AdRecord>& shows() const { return shows_; }
    // Loads or shows of a kind, of one unit id or (empty) of any.
    int requestCount(AdKind kind, std::string_view unitId = {}) const;
    int showCount(AdKind kind, std::string_view unitId = {}) const;
    // Adverts (handles) alive now.
    int liveAdCount() const { return static_cast<int>(liveAds_.size()); }

protected:
    using AdId = uint64_t;
    // How a load is answered: nothing for a fill, else the error.
    using Answer = std::function<void(const std::optional<AdError>&)>;

    TestAdNetwork(Engine& engine, AdScreen& screen, std::string name);
    ~TestAdNetwork();

    AdId registerAd();
    void unregisterAd(AdId id);
    // Records a load of the advert and answers it after fill's delay, decided now from fill's mode. A newer
    // load, dropLoad or unregistering the advert drops the answer.
    void requestLoad(AdId ad, AdKind kind, const std::string& unitId, const TestFill& fill, Answer answer);
    void dropLoad(AdId ad);
    // Runs action after delaySeconds of network time: the network's own timers (start-up), which nothing drops.
    void after(float delaySeconds, std::function<void()> action);
    // Moves the clock on by dt and runs the timers that came due, in (due time, request) order.
    void advance(float dt);
    // Put an advert on the ad screen; each appearance is recorded as a show.
    AdScreen::Token showBanner(const std::string& unitId, AdSize size, AdPosition position);
    AdScreen::Token showFullScreen(AdKind kind, const std::string& unitId, std::function<void()> onClosed);
    void warn(std::string_view what) const;

private:
    friend class TestAdvert; // an advert's life on its network, shared by the SDKs' handles

    // Timers of kNetwork belong to no advert and are always current.
    static constexpr AdId kNetwork = 0;

    struct Timer {
        double due;
        uint64_t seq;
        AdId ad;
        uint64_t generation;
        std::function<void()> action;
    };
    // Runs action after delaySeconds, unless the advert is gone or its generation moved on.
    void schedule(float delaySeconds, AdId ad, uint64_t generation, std::function<void()> action);
    bool isCurrent(AdId ad, uint64_t generation) const;
    // Starts a new load generation of the advert: answers still pending for older ones are dropped.
    uint64_t nextGeneration(AdId ad);
    void recordRequest(AdKind kind, const std::string& unitId);
    void recordShow(AdKind kind, const std::string& unitId);
    // An empty id is an invalid request, whatever the mode.
    static std::optional<AdError> loadOutcome(FillMode mode, const std::string& unitId);

    Engine& engine_;
    AdScreen& screen_;
    std::string name_;
    double now_ = 0.0;
    uint64_t nextSeq_ = 1;
    AdId nextAd_ = 1;
    std::vector<Timer> timers_;
    std::map<AdId, uint64_t> liveAds_; // advert -> generation of its latest load
    std::vector<AdRecord> requests_;
    std::vector<AdRecord> shows_;
};

} // namespace mallard
