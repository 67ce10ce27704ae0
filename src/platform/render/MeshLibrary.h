#pragma once

#include "platform/core/TypeRegistry.h"
#include "platform/render/MeshData.h"
#include "platform/render/Primitives.h"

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

    // The mesh, or null when it is neither a primitive nor a readable model (logged once per name). Models have one
    // detail only. Pointers stay valid for the library's lifetime.
    const MeshData* find(std::string_view name, MeshDetail detail = MeshDetail::Full);
    const MeshData* find(const MeshAsset& asset, MeshDetail detail = MeshDetail::Full) {
        return find(asset.name, detail);
    }

private:
    struct Entry {
        std::unique_ptr<MeshData> full; // null: the name failed, and was reported
        std::unique_ptr<MeshData> low;  // primitives only
    };
    const Entry& entry(std::string_view name);

    std::filesystem::path modelFolder_;
    std::map<std::string, Entry, std::less<>> meshes_;
};

} // namespace mallard
