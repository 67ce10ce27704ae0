#include "platform/adsdk/AdEvent.h"

#include <gtest/gtest.h>
#include <memory>
#include <optional>

namespace mallard {
namespace {

TEST(AdEvent, ListenersHearInOrderWhileTheirSubscriptionLives) {
    AdEvent<int> event;
    std::vector<std::string> heard;
    // Appended rather than concatenated: GCC 12 at -O3 warns falsely on "a" + std::to_string(v).
    auto hear = [&](const char* who, int v) { heard.push_back(std::string(who).append(std::to_string(v))); };
    Subscription a = event.subscribe([&](int v) { hear("a", v); });
    {
        Subscription b = event.subscribe([&](int v) { hear("b", v); });
        event.emit(1);
    } // b ends here
    event.emit(2);
    a.disconnect();
    event.emit(3);
    EXPECT_EQ(heard, (std::vector<std::string>{"a1", "b1", "a2"}));
    EXPECT_EQ(event.listenerCount(), 0);
}

TEST(AdEvent, AMovedSubscriptionKeepsTheListenerAndAReplacedOneLetsGo) {
    AdEvent<> event;
    int first = 0, second = 0;
    Subscription held;
    {
        Subscription temp = event.subscribe([&] { ++first; });
        held = std::move(temp);
    }
    event.emit();
    held = event.subscribe([&] { ++second; }); // the first listener is disconnected by the assignment
    event.emit();
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
    EXPECT_TRUE(held.connected());
}

// The SDK pattern: a closed listener destroys the advert that owns the event, while the event is emitting.
TEST(AdEvent, AListenerMayDestroyTheEventAndLaterListenersOfTheSameEmitAreSkippedSafely) {
    struct Advert {
        AdEvent<> closed;
    };
    auto advert = std::make_unique<Advert>();
    int calls = 0;
    std::optional<Subscription> late;
    Subscription first = advert->closed.subscribe([&] {
        ++calls;
        late.reset();   // disconnects a later listener of this very emit
        advert.reset(); // and destroys the event itself
    });
    late = advert->closed.subscribe([&] { ++calls; });
    advert->closed.emit();
    EXPECT_EQ(calls, 1);
    EXPECT_FALSE(first.connected()) << "the event is gone";
}

TEST(AdEvent, AListenerAddedDuringAnEmitHearsTheNextOne) {
    AdEvent<> event;
    int added = 0;
    std::vector<Subscription> subs;
    subs.push_back(event.subscribe([&] {
        if (subs.size() == 1) subs.push_back(event.subscribe([&] { ++added; }));
    }));
    event.emit();
    EXPECT_EQ(added, 0);
    event.emit();
    EXPECT_EQ(added, 1);
}

} // namespace
} // namespace mallard
