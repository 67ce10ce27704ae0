#include "platform/render/MeshLibrary.h"

#include "platform/core/Log.h"
#include "platform/render/ObjModel.h"
#include "platform/render/Primitives.h"

namespace mallard {

const MeshData* MeshLibrary::find(std::string_view name) {
    if (auto it = meshes_.find(name); it != meshes_.end()) return it->second.get();
    std::unique_ptr<MeshData> mesh;
    if (const auto primitive = primitiveNamed(name)) {
        mesh = std::make_unique<MeshData>(makePrimitive(*primitive));
    } else if (name.empty() || name.find_first_of("/\\") != std::string_view::npos || name.starts_with(".")) {
        // Names come from scene files: they pick a model in the folder, never a path elsewhere.
        Log::error("mesh '" + std::string(name) + "' is not a primitive or a model name");
    } else if (auto loaded = loadObj(modelFolder_ / (std::string(name) + ".obj"))) {
        mesh = std::make_unique<MeshData>(std::move(*loaded));
    }
    return meshes_.emplace(std::string(name), std::move(mesh)).first->second.get();
}

} // namespace mallard
