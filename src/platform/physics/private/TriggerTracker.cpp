#include "platform/physics/private/TriggerTracker.h"

#include <algorithm>

namespace mallard {

namespace {
TriggerTracker::Change changeOf(TriggerTracker::Kind kind, uint64_t key) {
    return {kind, static_cast<uint32_t>(key >> 32), static_cast<uint32_t>(key & 0xffffffffu)};
}
} // namespace

void TriggerTracker::update(std::vector<uint64_t>& pairs, std::vector<Change>& out) {
    std::sort(pairs.begin(), pairs.end());
    size_t i = 0, j = 0;
    while (true) {
        while (i < pairs_.size() && pairs_[i] == kForgotten)
            ++i;
        if (i == pairs_.size() && j == pairs.size()) break;
        if (j == pairs.size() || (i < pairs_.size() && pairs_[i] < pairs[j])) {
            out.push_back(changeOf(Kind::Exit, pairs_[i++]));
        } else if (i == pairs_.size() || pairs[j] < pairs_[i]) {
            out.push_back(changeOf(Kind::Enter, pairs[j++]));
        } else {
            out.push_back(changeOf(Kind::Stay, pairs[j++]));
            ++i;
        }
    }
    std::swap(pairs_, pairs);
    indexByBody();
}

// A counting sort by body: a pass over the pairs and one over the bodies they name, so the step stays linear.
void TriggerTracker::indexByBody() {
    firstOf_.clear();
    if (pairs_.empty()) return;
    uint32_t last = 0;
    for (const uint64_t k : pairs_)
        last = std::max({last, static_cast<uint32_t>(k >> 32), static_cast<uint32_t>(k & 0xffffffffu)});
    firstOf_.assign(size_t{last} + 2, 0);
    for (const uint64_t k : pairs_) {
        ++firstOf_[k >> 32];
        ++firstOf_[k & 0xffffffffu];
    }
    // Running totals: firstOf_[b] is where body b's positions end, and then, filled from there down, where they start.
    for (size_t b = 1; b < firstOf_.size(); ++b)
        firstOf_[b] += firstOf_[b - 1];
    pairsOf_.resize(2 * pairs_.size());
    for (size_t p = 0; p < pairs_.size(); ++p) {
        pairsOf_[--firstOf_[pairs_[p] >> 32]] = static_cast<uint32_t>(p);
        pairsOf_[--firstOf_[pairs_[p] & 0xffffffffu]] = static_cast<uint32_t>(p);
    }
}

void TriggerTracker::forget(uint32_t body) {
    if (size_t{body} + 1 >= firstOf_.size()) return; // in no pair
    for (uint32_t i = firstOf_[body]; i < firstOf_[body + 1]; ++i)
        pairs_[pairsOf_[i]] = kForgotten;
}

} // namespace mallard
