#include "runner/KeyboardRun.h"

#include "app/ReplaySession.h"
#include "app/Runner.h"
#include "enemies/HealthBehaviour.h"
#include "level_flow/GameManager.h"
#include "level_flow/StoredProgress.h"
#include "platform/core/SceneObject.h"
#include "platform/input/ScriptedInputBackend.h"
#include "platform/store/SqliteSettingsStore.h"
#include "platform/ui/Button.h"
#include "platform/ui/UiService.h"

#include <cmath>
#include <functional>

#include <memory>

using namespace mallard;

namespace {

// What the desktop shell's keyboard gives for a held key: the key and the axis it drives, on both devices.
void holdKey(ScriptedInputBackend& input, int32_t key, const char* axis, float value, bool held) {
    input.setKey(key, held);
    // Letting go writes 0 to the axis on both devices, whatever value was passed.
    input.setAxis(axis, held ? value : 0.0f, ScriptedInputBackend::Device::Touch);
    input.setAxis(axis, held ? value : 0.0f, ScriptedInputBackend::Device::Engine);
}

// Records a run of the given scene, starting from the given stored settings, in which play(frame) gives each
// frame's input until it returns false (or maxFrames have run); afterTick (if given) sees each frame once ticked.
std::string recordRun(const std::filesystem::path& file, const std::filesystem::path& settings, const char* scene,
                      const std::vector<std::pair<std::string_view, int32_t>>& stored, int maxFrames,
                      const std::function<bool(Engine&, ScriptedInputBackend&, int)>& play,
                      const std::function<void(Engine&, int)>& afterTick = {}) {
    {
        SqliteSettingsStore store(settings);
        for (const auto& [key, value] : stored)
            if (!store.setInt(key, value)) return "the settings cannot be written";
    }
    RunOptions options;
    options.scene = scene;
    options.sceneGiven = true;
    options.settingsPath = settings.string();
    options.recordPath = file.string();
    ReplaySession session;
    if (std::string error = session.prepare(options); !error.empty()) return error;
    auto input = std::make_shared<ScriptedInputBackend>();
    Backends backends = headlessBackends();
    backends.input = session.input(input);
    Engine engine;
    installServices(engine, options, std::move(backends));
    if (!session.start(engine, options.scene)) return "the recording cannot be written";
    if (!loadStartScene(engine, options)) return std::string("the scene does not load: ") + scene;
    for (int frame = 0; frame < maxFrames && play(engine, *input, frame); ++frame) {
        engine.tick(options.dt);
        if (afterTick) afterTick(engine, frame + 1);
        session.endFrame(engine, options.dt);
    }
    return session.finish() == 0 ? "" : "the recording was not written whole";
}

// A keyboard's steering toward a point: left or right while it is off to a side, forward once it is ahead.
void steerToward(ScriptedInputBackend& input, const Transform& duck, const glm::vec3& target) {
    // In the duck's own space atan2(x, z) is 0 straight ahead and positive toward +x. A target at
    // local (1, 0, 1) gives about 0.785, which holds 'd' but not 'w', because 0.785 is over the
    // 0.6 limit for walking.
    const glm::vec3 local = duck.inverseTransformPoint(target);
    const float turn = std::atan2(local.x, local.z);
    // Within 0.1 rad (about 6 degrees) the target counts as ahead and the turn stops. Between 0.1
    // and 0.6 the duck turns and walks at once.
    const float side = std::abs(turn) < 0.1f ? 0.0f : std::copysign(1.0f, turn);
    holdKey(input, side < 0 ? 'a' : 'd', "Horizontal", side, side != 0.0f);
    holdKey(input, 'w', "Vertical", 1.0f, std::abs(turn) < 0.6f);
}

bool clickIfShown(Engine& engine, std::string_view name) {
    SceneObject* object = engine.findObject(name);
    Button* button = object ? object->getComponent<Button>() : nullptr;
    // A missing object, one without a Button and a button that cannot be clicked yet all give
    // false, so a caller can simply ask again every frame.
    if (!button || !button->isClickable()) return false;
    engine.service<UiService>().queueClick(*button);
    return true;
}

} // namespace

std::string recordLevelWin(const std::filesystem::path& file, const std::filesystem::path& settings) {
    constexpr int32_t kFightLevel = 2;
    int wonAt = -1;
    std::string result =
        recordRun(file, settings, "MainScene", {{StoredProgress::Level, kFightLevel}, {StoredProgress::Tutorial, 1}},
                  90 * 60, [&](Engine& engine, ScriptedInputBackend& input, int frame) {
                      // The win is read from the store: the level goes from 2 to 3. The first
                      // frame that sees it is kept, since later frames count from there.
                      if (wonAt < 0 && engine.service<SettingsStore>().getInt(StoredProgress::Level) == kFightLevel + 1)
                          wonAt = frame;
                      // A win seen at frame 1000 lets frames 1000 to 1149 run with all input
                      // released, and ends the recording at 1150.
                      if (wonAt >= 0) {
                          input.releaseAll();
                          return frame < wonAt + 150; // the win's panel and the next level's store settle
                      }
                      // A frame that clicks the panel away does nothing else.
                      if (clickIfShown(engine, "InfoOKButton")) return true;
                      GameManager* manager = engine.findFirstOfType<GameManager>();
                      SceneObject* duck = engine.findObject("Duck");
                      // Returning true while there is nothing to steer toward lets the frame pass
                      // instead of ending the run.
                      if (!manager || !duck || !manager->Levels[kFightLevel]) return true;
                      // Looked up anew each frame, so no enemy pointer is kept across a tick.
                      HealthBehaviour* enemy = manager->Levels[kFightLevel]->getComponentInChildren<HealthBehaviour>();
                      if (!enemy) return true;
                      const glm::vec3 at = enemy->transform().position();
                      steerToward(input, duck->transform(), at);
                      const glm::vec3 gap = at - duck->transform().position();
                      // Distance is measured on the ground, without height. The modulo makes
                      // separate presses: down for one frame in ten, up for the other nine.
                      const bool close = glm::length(glm::vec2(gap.x, gap.z)) < 1.8f && frame % 10 == 0;
                      input.setKey('j', close);
                      input.setButton("Fire1", close);
                      return true;
                  });
    // Running out of frames is no error to recordRun, so a fight still going after 5400 frames has
    // to be reported here.
    if (result.empty() && wonAt < 0) result = "the fight was not won in 90 s of play";
    return result;
}

std::string recordKeyboardRun(const std::filesystem::path& file, const std::filesystem::path& settings) {
    return recordRun(file, settings, "Playground", {}, 240, [](Engine&, ScriptedInputBackend& keyboard, int frame) {
        // Forward is held in frames 30 to 199, the turn in 90 to 119, and the jump in 150 alone.
        // The diverging replay test relies on the push starting at 30.
        holdKey(keyboard, 'w', "Vertical", 1.0f, frame >= 30 && frame < 200);
        holdKey(keyboard, 'd', "Horizontal", 1.0f, frame >= 90 && frame < 120);
        keyboard.setKey(' ', frame == 150);
        keyboard.setButton("Jump", frame == 150);
        return true;
    });
}

std::string recordAlteredRun(const std::filesystem::path& file, const std::filesystem::path& settings,
                             const char* scene, int frames, int at, const std::function<void(Engine&)>& alter) {
    return recordRun(
        file, settings, scene, {{StoredProgress::Tutorial, 1}}, frames,
        [](Engine&, ScriptedInputBackend&, int) { return true; },
        [&](Engine& engine, int frame) {
            if (frame == at) alter(engine);
        });
}
