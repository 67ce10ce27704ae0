#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace mallard {

class Engine;

// One object's state: its path of names from its root and a hash of its name, active flag and world placement.
struct ObjectState {
    std::string path;
    uint64_t hash = 0;
};

// Every object of the world, depth first through the roots, children in order.
std::vector<ObjectState> objectStates(const Engine& engine);

// A hash of every object's state in that order: equal runs give equal hashes.
uint64_t stateHash(const Engine& engine);

} // namespace mallard
