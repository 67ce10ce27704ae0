#pragma once

#include "platform/render/MeshData.h"

#include <optional>
#include <string_view>

namespace mallard {

// Built-in shapes, centred on the origin: box 1 unit wide; sphere 1 unit across; capsule and cylinder 2 high and
// 1 across (along y); cone 1 high with a base 1 across; plane 10 by 10 facing +y.
enum class Primitive { Box, Sphere, Capsule, Cylinder, Cone, Plane };

// The primitive called name ("Box", "Sphere", ...), or none for a model file name.
std::optional<Primitive> primitiveNamed(std::string_view name);
MeshData makePrimitive(Primitive primitive);

} // namespace mallard
