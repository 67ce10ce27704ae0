#pragma once

#include "platform/adsdk/TestAdNetworks.h"
#include "platform/core/SceneSource.h"
#include "support/World.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace mallard {
class Application;
class MemorySettingsStore;
class RecordingMixer;
class RecordingUrlOpener;
class ScriptedInputBackend;
class UiService;
} // namespace mallard

namespace mallard::test {

// A world with the game's own services (installPlatformServices over the shipped assets), all of them headless:
// scripted input, a memory settings store, a recording mixer and URL opener, the local test ad networks; and
// scenes built in C++ by name.
class GameWorld : public World {
public:
    // Builds one load of a scene.
    using SceneMaker = std::function<std::unique_ptr<SceneBuild>(Engine&)>;

    GameWorld(float dt, const TestAdSettings& ads);
    ~GameWorld() override;

    MemorySettingsStore& store() { return *store_; }
    ScriptedInputBackend& input() { return *input_; }
    RecordingMixer& audio() { return *mixer_; }
    RecordingUrlOpener& urls() { return *urls_; }
    UiService& ui() { return ui_; }
    Application& application() { return application_; }
    TestAdNetworks& ads() { return ads_; }

    // The scene loaded now, and how often each scene has been loaded (the first load counts).
    const std::string& sceneName() { return engine().sceneName(); }
    int loadCount(std::string_view scene) const;

    // Any object of the loaded scene or the persistent ones by name, active or not; throws when absent.
    SceneObject& find(std::string_view name);
    // Clicks the button on the named object in the next frame and steps that frame.
    void click(std::string_view buttonName);

protected:
    // The scenes that load by name, each built afresh on every load.
    void setScenes(std::map<std::string, SceneMaker, std::less<>> scenes);

private:
    class Source;

    // Set while ads_ is made, by the one call that installs every service.
    ScriptedInputBackend* input_ = nullptr;
    MemorySettingsStore* store_ = nullptr;
    RecordingMixer* mixer_ = nullptr;
    RecordingUrlOpener* urls_ = nullptr;
    TestAdNetworks ads_;
    UiService& ui_;
    Application& application_;
    std::map<std::string, int, std::less<>> loads_;
};

} // namespace mallard::test
