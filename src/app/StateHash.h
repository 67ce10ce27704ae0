#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace mallard {

class Engine;
class Object;
class SceneObject;

// One part of the world as a replay checks it: the clock, the settings store's values, or one scene object (its
// name, active flag, tag, placement, and every registered field of every component).
struct EntryState {
    std::string name; // "the clock", "the settings store", or "object 12 \"Root/Child\""
    uint64_t hash = 0;
};

// One value of an entry, to name a difference: what it is ("Image.fillAmount") and its exact text ("0.25").
struct StateValue {
    std::string label;
    std::string text;
};

// The entries before the objects: the clock and the store.
inline constexpr size_t kWorldEntries = 2;

// The world at one moment: the clock, the store, then every object depth first through the roots, children in
// order. Numbers are hashed by their bits, so equal runs give equal hashes in every build.
class WorldSnapshot {
public:
    explicit WorldSnapshot(const Engine& engine);

    const std::vector<EntryState>& entries() const { return entries_; }
    // A hash of every entry's hash in order.
    uint64_t hash() const { return hash_; }
    // Every value of one entry, in the order the hash takes them.
    std::vector<StateValue> values(size_t entry) const;

private:
    template <class Sink> void walk(size_t entry, Sink& sink) const;

    const Engine& engine_;
    std::vector<const SceneObject*> objects_; // entry 2 onwards
    std::vector<EntryState> entries_;
    // What a reference may point at: objects by entry, components by entry and their place on the object.
    std::unordered_map<const Object*, std::pair<size_t, int>> targets_;
    uint64_t hash_ = 0;
};

// WorldSnapshot(engine).hash().
uint64_t stateHash(const Engine& engine);

} // namespace mallard
