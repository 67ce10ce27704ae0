#include "platform/render/RenderTypes.h"

#include "platform/render/Camera.h"
#include "platform/render/Fog.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OnScreenButton.h"
#include "platform/render/OnScreenJoystick.h"
#include "platform/render/ParticleSystem.h"

namespace mallard {

void registerRenderTypes(TypeRegistry& registry) {
    registry.add(Camera::staticType());
    registry.add(Fog::staticType());
    registry.add(Light::staticType());
    registry.add(MeshRenderer::staticType());
    registry.add(OnScreenButton::staticType());
    registry.add(OnScreenJoystick::staticType());
    registry.add(ParticleSystem::staticType());
}

} // namespace mallard
