#pragma once

#include "platform/render/MeshData.h"

#include <optional>
#include <string_view>

namespace mallard {

// Built-in shapes, centred on the origin: box 1 unit wide; sphere 1 unit across; capsule and cylinder 2 high and
// 1 across (along y); cone 1 high with a base 1 across; plane 10 by 10 facing +y, in 10 by 10 cells; grid the same
// plane in 40 by 40 cells, for surfaces whose vertices move (water).
enum class Primitive { Box, Sphere, Capsule, Cylinder, Cone, Plane, Grid };
// Round shapes come cut finely (Full) or coarsely (Low, for things small on screen); boxes and planes are the same.
enum class MeshDetail { Full, Low };

// The primitive called name ("Box", "Sphere", ...), or none for a model file name.
std::optional<Primitive> primitiveNamed(std::string_view name);
MeshData makePrimitive(Primitive primitive, MeshDetail detail = MeshDetail::Full);

} // namespace mallard
