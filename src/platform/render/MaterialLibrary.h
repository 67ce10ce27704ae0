#pragma once

#include "platform/core/Service.h"
#include "platform/core/TypeRegistry.h"
#include "platform/render/Material.h"

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>

namespace mallard {

// The shared materials of the run, by name, read from material library files (.mtl: newmtl, Kd, d, map_Kd).
// One instance per name, so a change made through any reference shows on every object that uses the material.
class MaterialLibrary : public Service {
public:
    MaterialLibrary() = default;

    // Reads every *.mtl file of the folder. Returns false (errors logged with file and line) if any is bad;
    // the good entries are kept.
    bool loadFolder(const std::filesystem::path& folder);
    // Reads one .mtl text; fileName names it in errors. Later definitions of a name replace earlier ones.
    bool parse(std::string_view text, std::string_view fileName);

    // The material, or null (logged once per name) when no file defines it. An empty name is the default material.
    Material* find(std::string_view name);
    Material* find(const MaterialAsset& asset) { return find(asset.name); }
    // Adds or replaces a material (tests and code-made materials).
    Material& add(Material material);
    // Sets the main texture of a shared material; false (logged) when the material is unknown.
    bool setMainTexture(const MaterialAsset& asset, std::string textureName);

    const Material& defaultMaterial() const { return default_; }

private:
    std::map<std::string, Material, std::less<>> materials_;
    std::set<std::string, std::less<>> reportedMissing_;
    Material default_{.name = "Default"};
};

} // namespace mallard
