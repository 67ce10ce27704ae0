/*
 * Simulates an ad network with a clock and a list of timers. requestLoad records the request,
 * settles its outcome and queues a timer stamped with the advert's new generation; advance moves
 * the clock and runs the due timers whose stamp still matches. An answer is therefore cancelled by
 * raising or erasing the advert's entry in liveAds_, while its timer stays queued until due. Shows
 * are recorded too, then passed to the ad screen.
 */
#include "platform/adsdk/TestAdNetwork.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

#include <algorithm>
#include <cassert>

namespace mallard {

namespace {

int countOf(const std::vector<AdRecord>& records, AdKind kind, std::string_view unitId) {
    return static_cast<int>(std::count_if(records.begin(), records.end(), [&](const AdRecord& r) {
        return r.kind == kind && (unitId.empty() || r.unitId == unitId);
    }));
}

} // namespace

TestAdNetwork::TestAdNetwork(Engine& engine, AdScreen& screen, std::string name)
    : engine_(engine), screen_(screen), name_(std::move(name)) {}

TestAdNetwork::~TestAdNetwork() {
    assert(liveAds_.empty() && "advert handles must be released before their test network");
}

int TestAdNetwork::requestCount(AdKind kind, std::string_view unitId) const {
    return countOf(requests_, kind, unitId);
}

int TestAdNetwork::showCount(AdKind kind, std::string_view unitId) const {
    return countOf(shows_, kind, unitId);
}

TestAdNetwork::AdId TestAdNetwork::registerAd() {
    // Generation 0 means no load yet. Ids count up from 1, which keeps 0 free for kNetwork.
    liveAds_.emplace(nextAd_, 0);
    return nextAd_++;
}

void TestAdNetwork::unregisterAd(AdId id) {
    liveAds_.erase(id);
}

uint64_t TestAdNetwork::nextGeneration(AdId ad) {
    // The advert must still be registered: at() throws for an unknown id.
    return ++liveAds_.at(ad);
}

void TestAdNetwork::requestLoad(AdId ad, AdKind kind, const std::string& unitId, const TestFill& fill, Answer answer) {
    recordRequest(kind, unitId);
    // The first load is stamped 1. A second load before the answer raises the advert to 2, so the
    // first timer no longer matches and only the second answers.
    schedule(fill.delaySeconds, ad, nextGeneration(ad),
             [answer = std::move(answer), outcome = loadOutcome(fill.mode, unitId)] { answer(outcome); });
}

void TestAdNetwork::dropLoad(AdId ad) {
    nextGeneration(ad);
}

void TestAdNetwork::after(float delaySeconds, std::function<void()> action) {
    schedule(delaySeconds, kNetwork, 0, std::move(action));
}

void TestAdNetwork::schedule(float delaySeconds, AdId ad, uint64_t generation, std::function<void()> action) {
    // A negative delay counts as zero. The sequence number orders timers that fall due at the same
    // moment.
    timers_.push_back({now_ + std::max(0.0f, delaySeconds), nextSeq_++, ad, generation, std::move(action)});
}

bool TestAdNetwork::isCurrent(AdId ad, uint64_t generation) const {
    if (ad == kNetwork) return true;
    const auto it = liveAds_.find(ad);
    return it != liveAds_.end() && it->second == generation;
}

void TestAdNetwork::advance(float dt) {
    now_ += dt;
    // Only timers due now run; those they start wait for a later frame, so a zero delay cannot loop.
    std::vector<Timer> due;
    // Partitioning does not keep the order of the timers, hence the sort further down.
    auto notDue =
        std::partition(timers_.begin(), timers_.end(), [this](const Timer& t) { return t.due > now_ + kTimeEpsilon; });
    std::move(notDue, timers_.end(), std::back_inserter(due));
    // The due timers leave the list before any of them runs, since an action may schedule another
    // and reallocate timers_.
    timers_.erase(notDue, timers_.end());
    std::sort(due.begin(), due.end(),
              [](const Timer& a, const Timer& b) { return a.due != b.due ? a.due < b.due : a.seq < b.seq; });
    // Checked right before each action, because an earlier one in the same batch may have dropped
    // or reloaded this advert.
    for (Timer& timer : due)
        if (isCurrent(timer.ad, timer.generation)) timer.action();
}

void TestAdNetwork::recordRequest(AdKind kind, const std::string& unitId) {
    requests_.push_back({kind, unitId, engine_.time().frameCount});
}

void TestAdNetwork::recordShow(AdKind kind, const std::string& unitId) {
    shows_.push_back({kind, unitId, engine_.time().frameCount});
}

AdScreen::Token TestAdNetwork::showBanner(const std::string& unitId, AdSize size, AdPosition position) {
    recordShow(AdKind::Banner, unitId);
    return screen_.addBanner({name_, unitId, size, position});
}

AdScreen::Token TestAdNetwork::showFullScreen(AdKind kind, const std::string& unitId, std::function<void()> onClosed) {
    recordShow(kind, unitId);
    return screen_.openFullScreen({name_, kind, unitId}, std::move(onClosed));
}

std::optional<AdError> TestAdNetwork::loadOutcome(FillMode mode, const std::string& unitId) {
    if (unitId.empty()) return AdError{AdErrorCode::InvalidRequest, "no ad unit id"};
    switch (mode) {
    case FillMode::Fill:
        return std::nullopt;
    case FillMode::NoFill:
        return AdError{AdErrorCode::NoFill, "no fill"};
    case FillMode::Fail:
        return AdError{AdErrorCode::NetworkError, "the test network failed the load"};
    }
    return std::nullopt;
}

void TestAdNetwork::warn(std::string_view what) const {
    Log::warning(name_ + " test network: " + std::string(what));
}

} // namespace mallard
