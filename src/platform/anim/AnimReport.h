#pragma once

#include <string>

namespace mallard {

class SceneObject;

// "Root/Child/Model": how animation data errors name the object they are about.
std::string animObjectPath(const SceneObject& object);

} // namespace mallard
