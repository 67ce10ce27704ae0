/*
 * Registers the light's fields and derives its direction from the object's current forward axis on
 * each call.
 */
#include "platform/render/Light.h"

#include <glm/geometric.hpp>

namespace mallard {

MALLARD_DEFINE_COMPONENT(Light, {.fields = {field<&Light::color>("color"), field<&Light::intensity>("intensity"),
                                            field<&Light::ambientColor>("ambientColor")}});

glm::vec3 Light::direction() const {
    return glm::normalize(transform().forward());
}

} // namespace mallard
