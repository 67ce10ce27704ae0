#include "app/shell/Host.h"

#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/store/SettingsStore.h"

#include <cstdio>
#include <emscripten.h>
#include <sqlite3.h>
#include <string>
#include <utility>

namespace mallard::host {
namespace {

// The page's side (src/app/web/save.js): copies the settings folder to IndexedDB once the current task ends.
EM_JS(void, scheduleSave, (), { Module.mallardSave.soon(); });
// Hides the loading screen.
EM_JS(void, reportFirstFrame, (), { Module.mallardFirstFrame(); });

// A new tab; false when the browser blocked it (a pop-up blocker, or no touch in the last few seconds). The tab is
// cut off from this page, so the linked page cannot navigate the game away.
EM_JS(bool, openTab, (const char* url), {
    const tab = window.open(UTF8ToString(url), '_blank');
    if (!tab) return false;
    tab.opener = null;
    return true;
});

class BrowserUrlOpener final : public UrlOpener {
protected:
    bool launch(const std::string& url) override {
        if (openTab(url.c_str())) return true;
        Log::error("cannot open " + url + ": the browser did not open a new tab");
        return false;
    }
};

// SQLite calls this just before a transaction commits; the copy is scheduled for after the frame, when the commit
// has finished. Returning 0 lets the commit go on.
int onCommit(void*) {
    scheduleSave();
    return 0;
}

int watchConnection(sqlite3* db, char**, const sqlite3_api_routines*) {
    sqlite3_commit_hook(db, onCommit, nullptr);
    return SQLITE_OK;
}

const Engine* watched = nullptr;
Frame running;
bool shown = false;

void step() {
    const std::optional<int> exitCode = running();
    if (!exitCode) {
        if (!std::exchange(shown, true)) reportFirstFrame();
        return;
    }
    emscripten_cancel_main_loop();
    Log::info("the game ended (exit code " + std::to_string(*exitCode) + ")");
}

} // namespace

ShellSettings shellSettings() {
    return {.dialect = GlDialect::Es30, .vsync = false};
}

std::unique_ptr<UrlOpener> urlOpener() {
    return std::make_unique<BrowserUrlOpener>();
}

void prepare() {
    // Every connection the store opens, now and after a damaged file was moved aside, reports its commits.
    sqlite3_auto_extension(reinterpret_cast<void (*)()>(watchConnection));
}

void watch(const Engine& engine) {
    watched = &engine;
}

int runFrames(Frame frame) {
    running = std::move(frame);
    // At the browser's refresh rate, from the page's animation frames once main() has returned. The loop is not
    // simulated as infinite: that unwinds the caller's stack, running its destructors under wasm exceptions.
    emscripten_set_main_loop(step, 0, 0);
    return 0;
}

} // namespace mallard::host

// Read by the page (page.js): the current scene's name, empty before the game runs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* mallard_scene() {
    return mallard::host::watched ? mallard::host::watched->sceneName().c_str() : "";
}

// The stored value of a settings key (0 when absent), and a value to store; the page's way to show and set
// progress (the browser test checks with them that progress survives a reload).
extern "C" EMSCRIPTEN_KEEPALIVE int mallard_setting(const char* key) {
    return mallard::host::watched ? mallard::host::watched->service<mallard::SettingsStore>().getInt(key) : 0;
}

extern "C" EMSCRIPTEN_KEEPALIVE int mallard_set_setting(const char* key, int value) {
    return mallard::host::watched && mallard::host::watched->service<mallard::SettingsStore>().setInt(key, value);
}

// "x y z": the world position of the first active object of that name; empty when there is none.
extern "C" EMSCRIPTEN_KEEPALIVE const char* mallard_position(const char* name) {
    static std::string text;
    text.clear();
    const mallard::SceneObject* object = mallard::host::watched ? mallard::host::watched->findObject(name) : nullptr;
    if (object) {
        const glm::vec3 p = object->transform().position();
        char buffer[96];
        std::snprintf(buffer, sizeof buffer, "%.4f %.4f %.4f", p.x, p.y, p.z);
        text = buffer;
    }
    return text.c_str();
}
