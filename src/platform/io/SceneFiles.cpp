#include "platform/io/SceneFiles.h"

#include "platform/core/Log.h"
#include "platform/io/SceneReader.h"

#include <fstream>
#include <sstream>

namespace mallard {
namespace {

// Reads, validates and builds one scene file: the first step reads and validates, the next ones build objects.
class FileSceneBuild : public SceneBuild {
public:
    FileSceneBuild(Engine& engine, std::filesystem::path path)
        : path_(std::move(path)), reader_(engine, path_.string()) {}

    bool step() override {
        if (!read_) {
            read_ = true;
            const std::optional<std::string> text = readTextFile(path_);
            failed_ = !text || !reader_.read(*text, false);
            return failed_;
        }
        return reader_.build(SceneFiles::kObjectsPerSlice);
    }

    float progress() const override {
        // Reading counts as one unit of work, every object as one, setting references as the last one.
        const size_t total = reader_.objectCount() + 2;
        const size_t done = (read_ ? 1 : 0) + reader_.objectsBuilt();
        return failed_ ? 1.0f : static_cast<float>(done) / static_cast<float>(total);
    }

    bool failed() const override { return failed_; }
    std::vector<std::unique_ptr<SceneObject>> takeRoots() override { return reader_.takeRoots(); }

private:
    std::filesystem::path path_;
    SceneReader reader_;
    bool read_ = false;
    bool failed_ = false;
};

} // namespace

std::optional<std::string> readTextFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        Log::error(path.string() + ": cannot be read");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

SceneFiles::SceneFiles(std::filesystem::path assetRoot) : root_(std::move(assetRoot)) {
    const std::filesystem::path listPath = root_ / "scenes" / "build.json";
    const std::optional<std::string> text = readTextFile(listPath);
    if (!text) return;
    const nlohmann::json list = nlohmann::json::parse(*text, nullptr, false);
    if (list.is_discarded() || !list.is_object() || !list.contains("scenes") || !list["scenes"].is_object()) {
        Log::error(listPath.string() + ": expected {\"scenes\": {name: file}}; no scene can be loaded");
        return;
    }
    for (const auto& [name, file] : list["scenes"].items()) {
        if (file.is_string())
            scenes_[name] = root_ / "scenes" / file.get<std::string>();
        else
            Log::error(listPath.string() + ": scene \"" + name + "\" must name a file");
    }
    const nlohmann::json aliases = list.value("aliases", nlohmann::json::object());
    for (const auto& [alias, target] : aliases.items()) {
        auto it = target.is_string() ? scenes_.find(target.get<std::string>()) : scenes_.end();
        if (it == scenes_.end())
            Log::error(listPath.string() + ": alias \"" + alias + "\" names no scene of the list");
        else
            scenes_[alias] = it->second;
    }
}

SceneFiles::~SceneFiles() = default;

bool SceneFiles::hasScene(std::string_view name) const {
    return scenes_.contains(name);
}

std::unique_ptr<SceneBuild> SceneFiles::beginScene(Engine& engine, std::string_view name) {
    return std::make_unique<FileSceneBuild>(engine, scenes_.find(name)->second);
}

const SceneObject* SceneFiles::templatePrototype(Engine& engine, std::string_view name) {
    if (auto it = prototypes_.find(name); it != prototypes_.end()) return it->second.get();
    // Names are plain file stems: nothing in a name may lead outside the templates folder.
    if (name.empty() || name.find_first_of("/\\") != std::string_view::npos || name.starts_with(".")) {
        Log::error("template name \"" + std::string(name) + "\" is not a plain name");
        return nullptr;
    }
    const std::filesystem::path path = root_ / "templates" / (std::string(name) + ".json");
    const std::optional<std::string> text = readTextFile(path);
    SceneReader reader(engine, path.string());
    if (!text || !reader.read(*text, true)) return nullptr;
    while (!reader.build(kObjectsPerSlice)) {
    }
    std::vector<std::unique_ptr<SceneObject>> roots = reader.takeRoots();
    return prototypes_.emplace(std::string(name), std::move(roots.front())).first->second.get();
}

std::vector<std::string> SceneFiles::sceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, path] : scenes_)
        names.push_back(name);
    return names;
}

} // namespace mallard
