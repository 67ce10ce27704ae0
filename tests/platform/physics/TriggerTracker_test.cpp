#include "platform/physics/private/TriggerTracker.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <random>
#include <set>

namespace mallard {

using Kind = TriggerTracker::Kind;

// Read in failures as "enter 2-5".
void PrintTo(const TriggerTracker::Change& c, std::ostream* os) {
    *os << (c.kind == Kind::Enter ? "enter " : c.kind == Kind::Stay ? "stay " : "exit ") << c.trigger << "-" << c.other;
}

namespace {

// What the tracker must say, worked out the plain way: every pair of the last step or this one in key order, by
// which of the two steps holds it; a removal drops the body's pairs from the last step.
struct PlainTracker {
    std::set<uint64_t> last;

    std::vector<TriggerTracker::Change> update(const std::vector<uint64_t>& pairs) {
        const std::set<uint64_t> now(pairs.begin(), pairs.end());
        std::set<uint64_t> both = last;
        both.insert(now.begin(), now.end());
        std::vector<TriggerTracker::Change> changes;
        for (const uint64_t k : both) {
            const Kind kind = !last.contains(k) ? Kind::Enter : now.contains(k) ? Kind::Stay : Kind::Exit;
            changes.push_back({kind, static_cast<uint32_t>(k >> 32), static_cast<uint32_t>(k)});
        }
        last = now;
        return changes;
    }
    void forget(uint32_t body) {
        std::erase_if(last, [&](uint64_t k) { return k >> 32 == body || static_cast<uint32_t>(k) == body; });
    }
};

// Random steps of a few triggers and bodies, with bodies removed between steps (several at once, some twice, some
// in no pair, some back in the next step as a new body in the same slot): the changes are the plain ones, in the
// same order, every step.
TEST(TriggerTracker, RemovalsBetweenStepsLeaveTheOtherChangesAndTheirOrderAsThePlainWay) {
    std::mt19937 random(7);
    const auto below = [&](uint32_t n) { return std::uniform_int_distribution<uint32_t>(0, n - 1)(random); };
    TriggerTracker tracker;
    PlainTracker plain;
    std::vector<uint64_t> pairs;
    std::vector<TriggerTracker::Change> changes;
    for (int step = 0; step < 400; ++step) {
        pairs.clear();
        for (uint32_t trigger = 0; trigger < 4; ++trigger)
            for (uint32_t other = 0; other < 10; ++other)
                if (other != trigger && below(3) == 0) pairs.push_back(TriggerTracker::key(trigger, other));
        std::shuffle(pairs.begin(), pairs.end(), random);
        const std::vector<TriggerTracker::Change> expected = plain.update(pairs);
        changes.clear();
        tracker.update(pairs, changes);
        ASSERT_EQ(changes, expected) << "step " << step;
        for (uint32_t removals = below(4); removals > 0; --removals) {
            const uint32_t body = below(12);
            tracker.forget(body);
            plain.forget(body);
        }
    }
}

} // namespace
} // namespace mallard
