/*
 * Builds the path by walking up the parents and putting each name in front, so it reads from the
 * root down.
 */
#include "platform/ui/UiReport.h"

#include "platform/core/Component.h"

namespace mallard {

std::string describeUiComponent(const Component& component) {
    std::string path = component.gameObject().name;
    for (const SceneObject* p = component.gameObject().parent(); p; p = p->parent())
        path = p->name + "/" + path;
    return component.type().name + " on \"" + path + "\"";
}

} // namespace mallard
