#include "app/shell/Host.h"

#include "platform/adsdk/AdScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Image.h"

#include <cstdio>
#include <emscripten.h>
#include <nlohmann/json.hpp>
#include <sqlite3.h>
#include <string>
#include <string_view>
#include <utility>

namespace mallard::host {
namespace {

// The page's side (src/app/web/save.js): copies the settings folder to IndexedDB once the current task ends.
EM_JS(void, scheduleSave, (), { Module.mallardSave.soon(); });
// Hides the loading screen.
EM_JS(void, reportFirstFrame, (), { Module.mallardFirstFrame(); });
// The program's frames are set to run: main() returning is not the program's end.
EM_JS(void, reportRunning, (), { Module.mallardRunning(); });
// The program's end and its exit code (an autoplayed run's result among them): the page says the game has ended.
EM_JS(void, reportExit, (int code), { Module.mallardExit(code); });

// A new tab; false when the browser blocked it (a pop-up blocker, or no touch in the last few seconds). The tab is
// cut off from this page, so the linked page cannot navigate the game away.
EM_JS(bool, openTab, (const char* url), {
    const tab = window.open(UTF8ToString(url), '_blank');
    if (!tab) return false;
    tab.opener = null;
    return true;
});

// Browsers without vibration (and pages not yet touched) ignore the request.
EM_JS(void, vibrateDevice, (int milliseconds), {
    if (navigator.vibrate) navigator.vibrate(milliseconds);
});

class BrowserVibrator final : public Vibrator {
protected:
    void pulse(int32_t milliseconds) override { vibrateDevice(milliseconds); }
};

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
    reportExit(*exitCode);
}

// The object at a path of names from a root ("MainCanvas/Logo"), shown or not; null when there is none.
SceneObject* objectAt(std::string_view path) {
    if (!watched) return nullptr;
    const size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    const std::string_view rest = slash == std::string_view::npos ? std::string_view() : path.substr(slash + 1);
    for (SceneObject* root : watched->roots()) {
        if (root->name != rootName || root->isDestroyed()) continue;
        if (SceneObject* found = root->findDescendant(rest)) return found;
    }
    return nullptr;
}

} // namespace

ShellSettings shellSettings() {
    return {.dialect = GlDialect::Es30, .vsync = false};
}

std::unique_ptr<UrlOpener> urlOpener() {
    return std::make_unique<BrowserUrlOpener>();
}

std::unique_ptr<Vibrator> vibrator() {
    return std::make_unique<BrowserVibrator>();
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
    reportRunning();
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

// What the page can see of an object at a path of names from a root ("LevelCanvas/Levels/Level1"), as JSON:
// {"active": its own flag, "shown": active with all its parents, "sprite": its image's sprite or "", "position":
// [x, y, z]}; empty when there is no such object.
extern "C" EMSCRIPTEN_KEEPALIVE const char* mallard_object(const char* path) {
    static std::string text;
    text.clear();
    const mallard::SceneObject* object = mallard::host::objectAt(path);
    if (!object) return text.c_str();
    const auto* image = object->getComponent<mallard::Image>();
    const glm::vec3 p = object->transform().position();
    text = nlohmann::json{{"active", object->activeSelf()},
                          {"shown", object->activeInHierarchy() && !object->isDestructionPending()},
                          {"sprite", image ? image->sprite.name : std::string()},
                          {"position", {p.x, p.y, p.z}}}
               .dump();
    return text.c_str();
}

// The adverts on screen, as JSON: {"banners": [network, ...], "fullScreen": network or null}. The page shows that
// they are the local test networks.
extern "C" EMSCRIPTEN_KEEPALIVE const char* mallard_adverts() {
    static std::string text;
    const auto* ads = mallard::host::watched ? mallard::host::watched->findService<mallard::AdScreen>() : nullptr;
    nlohmann::json shown{{"banners", nlohmann::json::array()}, {"fullScreen", nullptr}};
    if (ads) {
        for (const mallard::ScreenBanner& banner : ads->banners())
            shown["banners"].push_back(banner.network);
        if (const auto full = ads->fullScreen()) shown["fullScreen"] = full->network;
    }
    text = shown.dump();
    return text.c_str();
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
