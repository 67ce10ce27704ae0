#include "support/GameWorld.h"

#include "platform/audio/AudioClipLibrary.h"
#include "platform/audio/RecordingMixer.h"
#include "platform/input/InputServices.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/store/MemorySettingsStore.h"
#include "platform/system/Application.h"
#include "platform/system/RecordingUrlOpener.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiService.h"
#include "support/SceneBuilder.h"

namespace mallard::test {

class GameWorld::Source : public SceneSource {
public:
    Source(std::map<std::string, SceneMaker, std::less<>> scenes, std::map<std::string, int, std::less<>>& loads)
        : scenes_(std::move(scenes)), loads_(loads) {}

    bool hasScene(std::string_view name) const override { return scenes_.contains(name); }
    std::unique_ptr<SceneBuild> beginScene(Engine& engine, std::string_view name) override {
        ++loads_[std::string(name)];
        return scenes_.find(name)->second(engine);
    }
    const SceneObject* templatePrototype(Engine&, std::string_view) override { return nullptr; }

private:
    std::map<std::string, SceneMaker, std::less<>> scenes_;
    std::map<std::string, int, std::less<>>& loads_;
};

GameWorld::GameWorld(float dt, const TestAdSettings& ads)
    : World(dt), inputBackend_(std::make_shared<ScriptedInputBackend>()), input_(inputBackend_.get()),
      ads_([&]() -> TestAdNetworks {
          addInputServices(engine(), inputBackend_);
          ui_ = &engine().addService(std::make_unique<UiService>());
          store_ = &engine().addService(std::make_unique<MemorySettingsStore>());
          mixer_ = &engine().addService(std::make_unique<RecordingMixer>());
          engine().addService(std::make_unique<AudioClipLibrary>(std::string(MALLARD_ASSET_DIR) + "/sounds"));
          urls_ = &engine().addService(std::make_unique<RecordingUrlOpener>());
          application_ = &engine().addService(std::make_unique<Application>());
          return installTestAdNetworks(engine(), ads);
      }()) {}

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
    ASSERT_NE(target, nullptr) << "\"" << buttonName << "\" has no Button";
    ui_->queueClick(*target);
    step();
}

} // namespace mallard::test
