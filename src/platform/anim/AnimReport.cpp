/*
 * Builds an object's path by walking up its parents and putting each name in front.
 */
#include "platform/anim/AnimReport.h"

#include "platform/core/SceneObject.h"

namespace mallard {

std::string animObjectPath(const SceneObject& object) {
    std::string path = object.name;
    for (const SceneObject* p = object.parent(); p; p = p->parent())
        path = p->name + "/" + path;
    return path;
}

} // namespace mallard
