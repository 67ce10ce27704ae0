#pragma once

#include <memory>

namespace mallard {

class Engine;
class SceneObject;

// A detached deep copy of an object, its children and their components (registered fields and enabled flags).
// Refs that point inside the original point at the matching copies; all others are kept as they are.
std::unique_ptr<SceneObject> copyObjectTree(Engine& engine, const SceneObject& original);

} // namespace mallard
