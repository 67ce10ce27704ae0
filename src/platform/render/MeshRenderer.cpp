/*
 * Registers the mesh, material and tint as named fields of the component; it draws nothing itself.
 */
#include "platform/render/MeshRenderer.h"

namespace mallard {

MALLARD_DEFINE_COMPONENT(MeshRenderer,
                         {.fields = {field<&MeshRenderer::mesh>("mesh"), field<&MeshRenderer::material>("material"),
                                     field<&MeshRenderer::color>("color")}});

} // namespace mallard
