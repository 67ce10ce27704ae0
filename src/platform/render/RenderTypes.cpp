/*
 * Passes the render components' type objects to the registry it is given. RenderScene's walk
 * recognises a component by comparing the address of its type with staticType(), and that same
 * object is what goes in here. A new component type needs its own include and add line to be part
 * of this registration.
 */
#include "platform/render/RenderTypes.h"

#include "platform/render/BlobShadow.h"
#include "platform/render/Camera.h"
#include "platform/render/Fog.h"
#include "platform/render/Foliage.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OnScreenButton.h"
#include "platform/render/OnScreenJoystick.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Sky.h"
#include "platform/render/TerrainRenderer.h"
#include "platform/render/WaterSurface.h"

namespace mallard {

void registerRenderTypes(TypeRegistry& registry) {
    registry.add(BlobShadow::staticType());
    registry.add(Camera::staticType());
    registry.add(Fog::staticType());
    registry.add(Foliage::staticType());
    registry.add(Light::staticType());
    registry.add(MeshRenderer::staticType());
    registry.add(OnScreenButton::staticType());
    registry.add(OnScreenJoystick::staticType());
    registry.add(ParticleSystem::staticType());
    registry.add(Sky::staticType());
    registry.add(TerrainRenderer::staticType());
    registry.add(WaterSurface::staticType());
}

} // namespace mallard
