#pragma once

#include "platform/core/TypeRegistry.h"
#include "platform/render/MeshData.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace mallard {

// Mesh data by the name a MeshRenderer gives: built-in primitives, else assets/models/NAME.obj, read on first use.
class MeshLibrary {
public:
    explicit MeshLibrary(std::filesystem::path modelFolder) : modelFolder_(std::move(modelFolder)) {}

    // The mesh, or null when it is neither a primitive nor a readable model (logged once per name).
    // Pointers stay valid for the library's lifetime.
    const MeshData* find(std::string_view name);
    const MeshData* find(const MeshAsset& asset) { return find(asset.name); }

private:
    std::filesystem::path modelFolder_;
    // Null entries remember names that failed, so they are reported once.
    std::map<std::string, std::unique_ptr<MeshData>, std::less<>> meshes_;
};

} // namespace mallard
