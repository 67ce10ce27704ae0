/*
 * Reduces the world to hashes, so that two runs can be compared object by object or by one number.
 * collect walks down from each root and stores a path and an objectHash per object; stateHash then
 * folds those hashes together in the same order.
 */
#include "app/StateHash.h"

#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"

#include <bit>
#include <functional>

namespace mallard {
namespace {

constexpr uint64_t kFnvOffset = 14695981039346656037ull;

void hashInto(uint64_t& h, uint64_t value) {
    // FNV-1a over 64-bit words.
    h ^= value;
    h *= 1099511628211ull;
}

uint64_t objectHash(const SceneObject& o) {
    uint64_t h = kFnvOffset;
    // The value of std::hash is up to the standard library, so builds with different libraries
    // need not agree.
    hashInto(h, std::hash<std::string>{}(o.name));
    hashInto(h, o.activeSelf() ? 1 : 0);
    const glm::vec3 p = o.transform().position();
    const glm::quat r = o.transform().rotation();
    // Hashes the exact bits: 0.0f and -0.0f compare equal but hash differently.
    for (float f : {p.x, p.y, p.z, r.w, r.x, r.y, r.z})
        hashInto(h, std::bit_cast<uint32_t>(f));
    return h;
}

void collect(const SceneObject& o, const std::string& parentPath, std::vector<ObjectState>& states) {
    std::string path = parentPath.empty() ? o.name : parentPath + "/" + o.name;
    states.push_back({.path = path, .hash = objectHash(o)});
    for (int i = 0; i < o.childCount(); ++i)
        collect(o.child(i), path, states);
}

} // namespace

std::vector<ObjectState> objectStates(const Engine& engine) {
    std::vector<ObjectState> states;
    for (const SceneObject* root : engine.roots())
        collect(*root, {}, states);
    return states;
}

uint64_t stateHash(const Engine& engine) {
    uint64_t h = kFnvOffset;
    // Paths are left out.
    for (const ObjectState& state : objectStates(engine))
        hashInto(h, state.hash);
    return h;
}

} // namespace mallard
