#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace mallard {

// Which trigger overlaps which body, step to step. Pairs are (trigger body, other body) by body index.
class TriggerTracker {
public:
    enum class Kind { Enter, Stay, Exit };
    struct Change {
        Kind kind;
        uint32_t trigger;
        uint32_t other;
        bool operator==(const Change&) const = default;
    };

    static uint64_t key(uint32_t trigger, uint32_t other) { return (uint64_t{trigger} << 32) | other; }

    // Takes this step's overlapping pairs (any order, no duplicates) and lists the changes since the last
    // step, in pair order: enter for new pairs, stay for lasting ones, exit for ended ones. pairs is left
    // holding the storage of the last step's, so that the caller's buffer is reused from step to step.
    void update(std::vector<uint64_t>& pairs, std::vector<Change>& out);
    // Drops every pair of a body that left the world, so that no exit is reported for it. Costs the body's own
    // pairs (and a search), not a pass over all of them.
    void forget(uint32_t body);

private:
    // A trigger never pairs with its own body, so this key is no pair: it marks a forgotten one.
    static constexpr uint64_t kForgotten = ~uint64_t{0};

    void indexByBody();

    std::vector<uint64_t> pairs_; // sorted, but for forgotten pairs, which hold kForgotten
    // Where each body's pairs lie, rebuilt by every update: the positions in pairs_ of body b's pairs (as trigger or
    // other) are pairsOf_[firstOf_[b]] up to pairsOf_[firstOf_[b + 1]]. Bodies past the end are in no pair.
    std::vector<uint32_t> firstOf_;
    std::vector<uint32_t> pairsOf_;
};

} // namespace mallard
