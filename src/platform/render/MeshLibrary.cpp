/*
 * Resolves a mesh name on first request and caches the outcome, so later requests cost one map
 * search. A name is tried as a primitive first, and only then as a model file.
 */
#include "platform/render/MeshLibrary.h"

#include "platform/core/Log.h"
#include "platform/render/ObjModel.h"
#include "platform/render/Primitives.h"

namespace mallard {

const MeshData* MeshLibrary::find(std::string_view name, MeshDetail detail) {
    const Entry& e = entry(name);
    // A model has no low version, so a request for Low falls back to the full mesh.
    return detail == MeshDetail::Low && e.low ? e.low.get() : e.full.get();
}

const MeshLibrary::Entry& MeshLibrary::entry(std::string_view name) {
    if (auto it = meshes_.find(name); it != meshes_.end()) return it->second;
    Entry e;
    if (const auto primitive = primitiveNamed(name)) {
        e.full = std::make_unique<MeshData>(makePrimitive(*primitive, MeshDetail::Full));
        e.low = std::make_unique<MeshData>(makePrimitive(*primitive, MeshDetail::Low));
    } else if (name.empty() || name.find_first_of("/\\") != std::string_view::npos || name.starts_with(".")) {
        // Names come from scene files: they pick a model in the folder, never a path elsewhere.
        Log::error("mesh '" + std::string(name) + "' is not a primitive or a model name");
    } else if (auto loaded = loadObj(modelFolder_ / (std::string(name) + ".obj"))) {
        e.full = std::make_unique<MeshData>(std::move(*loaded));
    }
    // Failures are stored too, with both pointers null, so a bad name is not read or logged again.
    return meshes_.emplace(std::string(name), std::move(e)).first->second;
}

} // namespace mallard
