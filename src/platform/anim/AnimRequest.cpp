/*
 * Keeps a bounded history of animation requests and answers queries by kind and name.
 */
#include "platform/anim/AnimRequest.h"

#include <algorithm>

namespace mallard {
namespace {

bool matches(const AnimRequest& r, AnimRequestKind kind, std::string_view name) {
    // An empty name matches every request of the kind.
    return r.kind == kind && (name.empty() || r.name == name);
}

} // namespace

void RequestLog::add(AnimRequest request) {
    // At 512 entries the oldest makes room, so count covers only what is still held.
    if (entries_.size() == kCapacity) entries_.pop_front();
    entries_.push_back(std::move(request));
}

const AnimRequest* RequestLog::last(AnimRequestKind kind, std::string_view name) const {
    // Walks backwards, so the first match is the newest.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (matches(*it, kind, name)) return &*it;
    return nullptr;
}

int RequestLog::count(AnimRequestKind kind, std::string_view name) const {
    return static_cast<int>(
        std::ranges::count_if(entries_, [&](const AnimRequest& r) { return matches(r, kind, name); }));
}

} // namespace mallard
