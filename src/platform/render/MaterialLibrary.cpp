#include "platform/render/MaterialLibrary.h"

#include "platform/core/Log.h"
#include "platform/io/FileReader.h"
#include "platform/render/TextStatements.h"

#include <algorithm>

namespace mallard {

namespace {

std::string where(std::string_view fileName, int line) {
    return std::string(fileName) + ":" + std::to_string(line);
}

// 'word', built piece by piece: GCC 12 warns falsely on "literal" + string chains here.
std::string inQuotes(std::string_view word) {
    std::string out(1, '\'');
    out += word;
    out += '\'';
    return out;
}

// The texture name of a map_Kd path: its file name without folder or extension.
std::string textureName(std::string_view path) {
    return std::filesystem::path(path).stem().string();
}

bool readColor(const TextStatement& s, glm::vec4& color) {
    if (s.words.size() != 3) return false;
    for (int i = 0; i < 3; ++i) {
        const auto v = parseFloat(s.words[static_cast<size_t>(i)]);
        if (!v) return false;
        color[i] = std::clamp(*v, 0.0f, 1.0f);
    }
    return true;
}

bool readOpacity(const TextStatement& s, glm::vec4& color) {
    const auto v = s.words.size() == 1 ? parseFloat(s.words[0]) : std::nullopt;
    if (!v) return false;
    // Tr is transparency, d ("dissolve") opacity.
    color.a = std::clamp(s.keyword == "Tr" ? 1.0f - *v : *v, 0.0f, 1.0f);
    return true;
}

// Applies one statement to the material being defined; false when the statement is malformed.
bool applyStatement(const TextStatement& s, Material& m) {
    if (s.keyword == "Kd") return readColor(s, m.color);
    if (s.keyword == "d" || s.keyword == "Tr") return readOpacity(s, m.color);
    if (s.keyword == "map_Kd") {
        if (s.words.empty()) return false;
        m.mainTexture = textureName(s.words.back());
    }
    return true; // statements we do not draw with (Ka, Ks, Ns, illum...) are allowed and skipped
}

} // namespace

bool MaterialLibrary::parse(std::string_view text, std::string_view fileName) {
    bool ok = true;
    auto error = [&](int line, const std::string& message) {
        Log::error(printable(where(fileName, line) + ": " + message));
        ok = false;
    };
    Material* current = nullptr;
    int currentLine = 0;
    bool currentIsEmpty = false;
    // A material that ends before any statement of its own is what a file cut short leaves behind.
    auto endMaterial = [&] {
        if (current && currentIsEmpty)
            error(currentLine, std::string("material ") + inQuotes(current->name) + " has no statements");
    };
    for (const TextStatement& s : splitStatements(text)) {
        if (s.keyword == "newmtl") {
            endMaterial();
            current = nullptr;
            if (s.words.size() != 1) {
                error(s.line, "newmtl needs one material name");
                continue;
            }
            current = &add(Material{.name = std::string(s.words[0])});
            currentLine = s.line;
            currentIsEmpty = true;
        } else if (!current) {
            error(s.line, inQuotes(s.keyword) + " before any newmtl");
        } else {
            currentIsEmpty = false;
            if (!applyStatement(s, *current))
                error(s.line,
                      std::string("malformed ") + inQuotes(s.keyword) + " in material " + inQuotes(current->name));
        }
    }
    endMaterial();
    if (ok && !current && currentLine == 0) error(1, "defines no material");
    return ok;
}

bool MaterialLibrary::loadFolder(const std::filesystem::path& folder) {
    std::error_code error;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error))
        if (entry.path().extension() == ".mtl") files.push_back(entry.path());
    if (error) {
        Log::error("material folder " + printable(folder.string()) + " cannot be read: " + error.message());
        return false;
    }
    std::sort(files.begin(), files.end()); // a stable order, so a name defined twice resolves the same way
    bool ok = true;
    for (const auto& path : files) {
        const auto text = readTextFile(path);
        ok = (text && parse(*text, path.string())) && ok;
    }
    return ok;
}

Material* MaterialLibrary::find(std::string_view name) {
    if (name.empty()) return &default_;
    if (auto it = materials_.find(name); it != materials_.end()) return &it->second;
    if (reportedMissing_.insert(std::string(name)).second)
        Log::error("material '" + std::string(name) + "' is not defined");
    return nullptr;
}

Material& MaterialLibrary::add(Material material) {
    std::string name = material.name;
    return materials_.insert_or_assign(std::move(name), std::move(material)).first->second;
}

bool MaterialLibrary::setMainTexture(const MaterialAsset& asset, std::string textureName) {
    Material* m = asset.empty() ? nullptr : find(asset);
    if (!m) {
        if (asset.empty()) Log::error("setMainTexture: no material named");
        return false;
    }
    m->mainTexture = std::move(textureName);
    return true;
}

} // namespace mallard
