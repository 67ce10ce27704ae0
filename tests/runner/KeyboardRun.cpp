#include "runner/KeyboardRun.h"

#include "app/ReplaySession.h"
#include "app/Runner.h"
#include "platform/input/ScriptedInputBackend.h"

#include <memory>

using namespace mallard;

namespace {

// What the desktop shell's keyboard gives for a held key: the key and the axis it drives, on both devices.
void holdKey(ScriptedInputBackend& input, int32_t key, const char* axis, float value, bool held) {
    input.setKey(key, held);
    input.setAxis(axis, held ? value : 0.0f, ScriptedInputBackend::Device::Touch);
    input.setAxis(axis, held ? value : 0.0f, ScriptedInputBackend::Device::Engine);
}

} // namespace

std::string recordKeyboardRun(const std::filesystem::path& file, const std::filesystem::path& settings) {
    RunOptions options;
    options.scene = "Playground";
    options.sceneGiven = true;
    options.settingsPath = settings.string();
    options.recordPath = file.string();
    ReplaySession session;
    if (std::string error = session.prepare(options); !error.empty()) return error;
    auto keyboard = std::make_shared<ScriptedInputBackend>();
    Backends backends = headlessBackends();
    backends.input = session.input(keyboard);
    Engine engine;
    installServices(engine, options, std::move(backends));
    if (!session.start(engine, options.scene)) return "the recording cannot be written";
    if (!loadStartScene(engine, options)) return "the playground does not load";
    for (int frame = 0; frame < 240; ++frame) {
        holdKey(*keyboard, 'w', "Vertical", 1.0f, frame >= 30 && frame < 200);
        holdKey(*keyboard, 'd', "Horizontal", 1.0f, frame >= 90 && frame < 120);
        keyboard->setKey(' ', frame == 150);
        keyboard->setButton("Jump", frame == 150);
        engine.tick(options.dt);
        session.endFrame(engine, options.dt);
    }
    return session.finish() == 0 ? "" : "the recording was not written whole";
}
