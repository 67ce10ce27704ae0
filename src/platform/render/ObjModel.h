#pragma once

#include "platform/render/MeshData.h"

#include <filesystem>
#include <optional>
#include <string_view>

namespace mallard {

// Reads our Wavefront OBJ models: v, vt, vn and polygon faces (fanned into triangles, negative indices allowed).
// Other statements (o, g, s, usemtl, mtllib) are ignored. Corners without normals get the average of
// their faces' normals.
// Returns none, with the file and line logged, on a malformed statement or an index out of range.
std::optional<MeshData> parseObj(std::string_view text, std::string_view fileName);
std::optional<MeshData> loadObj(const std::filesystem::path& path);

} // namespace mallard
