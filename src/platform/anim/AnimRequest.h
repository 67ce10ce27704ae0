#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <string_view>

namespace mallard {

enum class AnimRequestKind { Play, CrossFade, Stop, SetSpeed, SetLayer, SetBool, SetLayerWeight };

// One request made of a clip player or an animator.
struct AnimRequest {
    AnimRequestKind kind = AnimRequestKind::Play;
    std::string name;   // clip, state or parameter; empty for a layer weight, the animator's speed or stop-all
    float value = 0.0f; // fade seconds, speed, layer weight, or 1 / 0 for a bool
    int32_t layer = -1; // SetLayer and SetLayerWeight; -1 otherwise
    int64_t frame = 0;  // the engine's frame count when it was asked

    bool operator==(const AnimRequest&) const = default;
};

// The most recent requests, oldest first. Bounded, since game code asks for a cross-fade every frame.
class RequestLog {
public:
    static constexpr size_t kCapacity = 512;

    void add(AnimRequest request);
    const std::deque<AnimRequest>& entries() const { return entries_; }
    // The latest request, or null when there is none.
    const AnimRequest* last() const { return entries_.empty() ? nullptr : &entries_.back(); }
    // The latest request of this kind (and name, when one is given), or null.
    const AnimRequest* last(AnimRequestKind kind, std::string_view name = {}) const;
    int count(AnimRequestKind kind, std::string_view name = {}) const;
    void clear() { entries_.clear(); }

private:
    std::deque<AnimRequest> entries_;
};

} // namespace mallard
