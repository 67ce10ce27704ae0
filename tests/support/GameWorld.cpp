#include "support/GameWorld.h"

#include "platform/PlatformServices.h"
#include "platform/audio/RecordingMixer.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/system/Application.h"
#include "platform/system/RecordingUrlOpener.h"
#include "platform/system/Vibrator.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiService.h"
#include "support/SceneBuilder.h"

namespace mallard::test {

// Counts go into the world's map by reference, so they carry on when setScenes puts a new Source
// in place.
class GameWorld::Source : public SceneSource {
public:
    Source(std::map<std::string, SceneMaker, std::less<>> scenes, std::map<std::string, int, std::less<>>& loads)
        : scenes_(std::move(scenes)), loads_(loads) {}

    bool hasScene(std::string_view name) const override { return scenes_.contains(name); }
    std::unique_ptr<SceneBuild> beginScene(Engine& engine, std::string_view name) override {
        ++loads_[std::string(name)];
        // The name must be one that hasScene accepts, since the iterator is used without a check.
        return scenes_.find(name)->second(engine);
    }
    const SceneObject* templatePrototype(Engine&, std::string_view) override { return nullptr; }

private:
    std::map<std::string, SceneMaker, std::less<>> scenes_;
    std::map<std::string, int, std::less<>>& loads_;
};

GameWorld::GameWorld(float dt, const TestAdSettings& ads)
    : World(dt), ads_([&]() -> TestAdNetworks {
          // The game's own set-up, with headless backends the tests can read and drive.
          auto input = std::make_shared<ScriptedInputBackend>();
          auto store = std::make_unique<MemorySettingsStore>();
          auto mixer = std::make_unique<RecordingMixer>();
          auto urls = std::make_unique<RecordingUrlOpener>();
          input_ = input.get();
          store_ = store.get();
          mixer_ = mixer.get();
          urls_ = urls.get();
          return installPlatformServices(engine(), {.assetRoot = MALLARD_ASSET_DIR,
                                                    .store = std::move(store),
                                                    .backends = {.input = std::move(input),
                                                                 .mixer = std::move(mixer),
                                                                 .urlOpener = std::move(urls),
                                                                 .vibrator = std::make_unique<RecordingVibrator>(),
                                                                 .ads = ads}});
      }()),
      ui_(engine().service<UiService>()), application_(engine().service<Application>()) {}

GameWorld::~GameWorld() = default;

void GameWorld::setScenes(std::map<std::string, SceneMaker, std::less<>> scenes) {
    engine().setSceneSource(std::make_unique<Source>(std::move(scenes), loads_));
}

int GameWorld::loadCount(std::string_view scene) const {
    auto it = loads_.find(scene);
    return it == loads_.end() ? 0 : it->second;
}

SceneObject& GameWorld::find(std::string_view name) {
    return findAnyObject(engine(), name);
}

void GameWorld::click(std::string_view buttonName) {
    Button* target = find(buttonName).getComponent<Button>();
    // A failed assertion returns from click, so nothing is queued and no frame is stepped. A
    // missing object throws earlier, in find.
    ASSERT_NE(target, nullptr) << "\"" << buttonName << "\" has no Button";
    ui_.queueClick(*target);
    step();
}

} // namespace mallard::test
