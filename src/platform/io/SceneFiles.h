#pragma once

#include "platform/core/SceneSource.h"
#include "platform/io/SceneReader.h"

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace mallard {

// Scenes and templates as JSON files under an asset folder:
//   scenes/build.json   {"scenes": {"MainMenu": "MainMenu.json"}, "aliases": {"Menu": "MainMenu"}}
//   scenes/*.json       scene files (see SceneReader)
//   templates/NAME.json template files, instantiated by name
class SceneFiles : public SceneSource {
public:
    // Reads the build list; a missing or damaged one is logged and leaves no scene loadable. A bad entry (a file
    // outside the scenes folder, a name given twice, a value of the wrong kind) is logged and left out.
    explicit SceneFiles(std::filesystem::path assetRoot);
    // The same with the build list's text given instead of read from the file (which still names it in errors).
    SceneFiles(std::filesystem::path assetRoot, std::string_view buildList);
    ~SceneFiles() override;

    bool hasScene(std::string_view name) const override;
    std::unique_ptr<SceneBuild> beginScene(Engine& engine, std::string_view name) override;
    const SceneObject* templatePrototype(Engine& engine, std::string_view name) override;

    std::vector<std::string> sceneNames() const;
    // The file a scene name loads (an alias loads its scene's); empty for a name not in the build list.
    std::filesystem::path sceneFile(std::string_view name) const;
    // Objects built per frame by a background load.
    static constexpr size_t kObjectsPerSlice = 256;

    // A scene file's text and what reading it made, kept so that loading the same file again skips the parse.
    struct ParsedFile {
        std::string text;
        std::shared_ptr<const SceneReader::Impl> parsed;
    };
    using ParseCache = std::map<std::filesystem::path, ParsedFile>;

private:
    std::filesystem::path buildListPath() const { return root_ / "scenes" / "build.json"; }
    void readBuildList(std::string_view text);

    std::filesystem::path root_;
    std::map<std::string, std::filesystem::path, std::less<>> scenes_;
    std::map<std::string, std::unique_ptr<SceneObject>, std::less<>> prototypes_;
    std::shared_ptr<ParseCache> parses_ = std::make_shared<ParseCache>(); // shared with builds under way
};

} // namespace mallard
