#include "platform/io/SceneFiles.h"

#include "platform/core/Log.h"
#include "platform/io/FileReader.h"
#include "platform/io/JsonParser.h"
#include "platform/io/SceneReader.h"

#include <functional>
#include <optional>

namespace mallard {
namespace {

// Reads, validates and builds one scene file: the first step reads and validates, the next ones build objects.
// A file whose text is what an earlier load of it read is built from that load's parse.
class FileSceneBuild : public SceneBuild {
public:
    FileSceneBuild(Engine& engine, std::filesystem::path path, std::shared_ptr<SceneFiles::ParseCache> cache)
        : engine_(engine), path_(std::move(path)), cache_(std::move(cache)) {}

    bool step() override {
        if (!reader_) {
            read();
            return failed_;
        }
        return reader_->build(SceneFiles::kObjectsPerSlice);
    }

    float progress() const override {
        // Reading counts as one unit of work, every object as one, setting references as the last one.
        const size_t total = (reader_ ? reader_->objectCount() : 0) + 2;
        const size_t done = reader_ ? 1 + reader_->objectsBuilt() : 0;
        return failed_ ? 1.0f : static_cast<float>(done) / static_cast<float>(total);
    }

    bool failed() const override { return failed_; }
    std::vector<std::unique_ptr<SceneObject>> takeRoots() override { return reader_->takeRoots(); }

private:
    void read() {
        std::optional<std::string> text = readTextFile(path_);
        auto& cached = (*cache_)[path_];
        if (text && cached.parsed && cached.text == *text) {
            reader_.emplace(engine_, path_.string(), cached.parsed);
            return;
        }
        reader_.emplace(engine_, path_.string());
        failed_ = !text || !reader_->read(*text, false);
        cached = failed_ ? SceneFiles::ParsedFile{} : SceneFiles::ParsedFile{std::move(*text), reader_->parsed()};
    }

    Engine& engine_;
    std::filesystem::path path_;
    std::shared_ptr<SceneFiles::ParseCache> cache_;
    std::optional<SceneReader> reader_;
    bool failed_ = false;
};

using ScenePaths = std::map<std::string, std::filesystem::path, std::less<>>;

// Adds the build list's aliases to its scenes. An alias names a scene of the list, not another alias, so the result
// does not depend on the order of the aliases.
void addAliases(const nlohmann::json& aliases, ScenePaths& scenes,
                const std::function<void(const std::string&)>& error) {
    if (!aliases.is_object()) return error("\"aliases\" must be an object of {alias: scene name}");
    // Collected apart and merged at the end, so the lookup in scenes sees no alias: with {"A":
    // "Main", "B": "A"}, B is refused whichever comes first.
    ScenePaths named;
    for (const auto& [alias, target] : aliases.items()) {
        auto scene = target.is_string() ? scenes.find(target.get<std::string>()) : scenes.end();
        if (!target.is_string())
            error("alias \"" + alias + "\" must name a scene");
        else if (scenes.contains(alias))
            error("alias \"" + alias + "\" is also the name of a scene; a name is defined once");
        else if (scene == scenes.end())
            error("alias \"" + alias + "\" names no scene of the list");
        else
            named.emplace(alias, scene->second);
    }
    scenes.merge(named);
}

} // namespace

SceneFiles::SceneFiles(std::filesystem::path assetRoot) : root_(std::move(assetRoot)) {
    if (const std::optional<std::string> text = readTextFile(buildListPath())) readBuildList(*text);
}

SceneFiles::SceneFiles(std::filesystem::path assetRoot, std::string_view buildList) : root_(std::move(assetRoot)) {
    readBuildList(buildList);
}

void SceneFiles::readBuildList(std::string_view text) {
    const std::filesystem::path listPath = buildListPath();
    auto error = [&](const std::string& message) { Log::error(printable(listPath.string() + ": " + message)); };
    std::string syntax;
    const std::optional<nlohmann::json> list = parseJson(text, syntax);
    if (!list) {
        error(syntax + "; no scene can be loaded");
        return;
    }
    // The tests run in this order because the const operator[] needs an object that holds the key.
    if (!list->is_object() || !list->contains("scenes") || !(*list)["scenes"].is_object()) {
        error("expected {\"scenes\": {name: file}}; no scene can be loaded");
        return;
    }
    for (const auto& [key, value] : list->items())
        if (key != "scenes" && key != "aliases") error("unknown key \"" + key + "\"");
    for (const auto& [name, file] : (*list)["scenes"].items()) {
        if (!file.is_string())
            error("scene \"" + name + "\" must name a file");
        else if (!isPlainFileName(file.get<std::string>()))
            error("scene \"" + name + "\": \"" + file.get<std::string>() + "\" is not a file of the scenes folder");
        else
            scenes_[name] = root_ / "scenes" / file.get<std::string>();
    }
    // Aliases come last, since they are looked up among the scenes stored above.
    if (const auto aliases = list->find("aliases"); aliases != list->end()) addAliases(*aliases, scenes_, error);
}

SceneFiles::~SceneFiles() = default;

bool SceneFiles::hasScene(std::string_view name) const {
    return scenes_.contains(name);
}

std::unique_ptr<SceneBuild> SceneFiles::beginScene(Engine& engine, std::string_view name) {
    return std::make_unique<FileSceneBuild>(engine, scenes_.find(name)->second, parses_);
}

// The returned object stays owned by prototypes_. Failures are not stored, so a bad template is
// read and logged again at the next request.
const SceneObject* SceneFiles::templatePrototype(Engine& engine, std::string_view name) {
    if (auto it = prototypes_.find(name); it != prototypes_.end()) return it->second.get();
    // Names are plain file stems: nothing in a name may lead outside the templates folder.
    if (!isPlainFileName(name)) {
        Log::error("template name \"" + printable(name) + "\" is not a plain name");
        return nullptr;
    }
    const std::filesystem::path path = root_ / "templates" / (std::string(name) + ".json");
    const std::optional<std::string> text = readTextFile(path);
    SceneReader reader(engine, path.string());
    if (!text || !reader.read(*text, true)) return nullptr;
    while (!reader.build(kObjectsPerSlice)) {
    }
    // A template is read as a single root object, so front() exists once read has succeeded.
    std::vector<std::unique_ptr<SceneObject>> roots = reader.takeRoots();
    return prototypes_.emplace(std::string(name), std::move(roots.front())).first->second.get();
}

std::vector<std::string> SceneFiles::sceneNames() const {
    std::vector<std::string> names;
    for (const auto& [name, path] : scenes_)
        names.push_back(name);
    return names;
}

std::filesystem::path SceneFiles::sceneFile(std::string_view name) const {
    const auto it = scenes_.find(name);
    return it == scenes_.end() ? std::filesystem::path() : it->second;
}

} // namespace mallard
