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
    while (i < pairs_.size() || j < pairs.size()) {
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
}

void TriggerTracker::forget(uint32_t body) {
    std::erase_if(pairs_, [body](uint64_t k) {
        return static_cast<uint32_t>(k >> 32) == body || static_cast<uint32_t>(k & 0xffffffffu) == body;
    });
}

} // namespace mallard
