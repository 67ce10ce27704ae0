#include "app/layout/ScreenWalk.h"

#include "frontend/CLManager.h"
#include "frontend/MainMenu.h"
#include "level_flow/GameManager.h"
#include "level_flow/LevelResult.h"
#include "level_flow/LevelTable.h"
#include "level_flow/StoredProgress.h"
#include "objectives/DirectionCheckpoint.h"
#include "objectives/TriggerScript.h"
#include "options/SettingsPanel.h"
#include "platform/adsdk/AdScreen.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/store/SettingsStore.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "player/PlayerFlyingBehaviour.h"

#include <cstdio>

namespace mallard {
namespace {

constexpr float kStep = 1.0f / 30.0f;

template <class T, class F> void eachActive(SceneObject& object, F&& f) {
    if (!object.activeInHierarchy()) return;
    if (T* c = object.getComponent<T>()) f(*c);
    for (int i = 0; i < object.childCount(); ++i)
        eachActive<T>(object.child(i), f);
}

template <class T, class F> void eachActive(const Engine& engine, F&& f) {
    for (SceneObject* root : engine.roots())
        eachActive<T>(*root, f);
}

template <class T> void show(const Ref<T>& ref, bool shown) {
    if (!ref) return;
    if constexpr (std::is_same_v<T, SceneObject>)
        ref->setActive(shown);
    else
        ref->gameObject().setActive(shown);
}

std::string levelName(int index) {
    return "level " + std::to_string(index);
}

} // namespace

bool ScreenWalk::run() {
    if (!frontEnd()) return false;
    for (int i = 0; i <= LevelTable::kLastLevel; ++i)
        if (!level(i) || !levelEnd(i, false) || !levelEnd(i, true)) return false;
    return tutorial();
}

void ScreenWalk::seconds(float s) {
    for (float t = 0.0f; t < s; t += kStep) {
        engine_.tick(kStep);
        while (engine_.service<AdScreen>().closeFullScreen()) {
        }
    }
}

bool ScreenWalk::until(const std::function<bool()>& done, float limit, const std::string& what) {
    for (float t = 0.0f; t < limit; t += kStep) {
        if (done()) return true;
        seconds(kStep);
    }
    if (done()) return true;
    std::fprintf(stderr, "mallard: --check-layout: %s never came (%s)\n", what.c_str(), scene_.c_str());
    return false;
}

void ScreenWalk::shot(const std::string& state) {
    while (engine_.service<AdScreen>().closeFullScreen()) {
    }
    visit_(scene_, state);
}

bool ScreenWalk::frontEnd() {
    scene_ = "MainMenu";
    if (!engine_.loadSceneNow("MainMenu")) return false;
    seconds(1.0f);
    shot("boot");
    MainMenu* menu = engine_.findFirstOfType<MainMenu>();
    if (!menu || !until([&] { return menu->MainCanvas->gameObject().activeInHierarchy(); }, 15.0f, "the main menu"))
        return false;
    seconds(0.5f);
    shot("menu");
    if (auto* settings = engine_.findFirstOfType<SettingsPanel>()) {
        settings->Open();
        shot("settings");
        settings->Close();
    }
    menu->ShowExitCanvas();
    shot("exit dialog");
    menu->NOExit();
    show(menu->NotAvailablePopup, true);
    shot("not available");
    menu->Notavailablepopup();
    menu->PlayLevel();
    seconds(0.2f);
    shot("loading");
    if (!until([&] { return engine_.sceneName() == "LevelSelector"; }, 30.0f, "the level selection")) return false;

    scene_ = "LevelSelector";
    seconds(0.5f);
    shot("first level open");
    SettingsStore& store = engine_.service<SettingsStore>();
    store.setInt(StoredProgress::SavedLevel, 12);
    for (int level = 0; level < 12; ++level)
        store.setInt(LevelResult::bestStarsKey(level), 1 + level % 3);
    if (!engine_.loadSceneNow("LevelSelector")) return false;
    seconds(0.5f);
    shot("twelve levels open, with stars");
    CLManager* selector = engine_.findFirstOfType<CLManager>();
    if (!selector) return false;
    selector->LevelSelect(0);
    if (!until([&] { return engine_.sceneName() == "Loading"; }, 5.0f, "the loading screen")) return false;
    scene_ = "Loading";
    seconds(0.3f);
    shot("loading");
    return until([&] { return engine_.sceneName() == "MainScene"; }, 30.0f, "the level scene");
}

bool ScreenWalk::loadLevel(int index, bool tutorialSeen) {
    SettingsStore& store = engine_.service<SettingsStore>();
    store.setInt(StoredProgress::Level, index);
    store.setInt(StoredProgress::SavedLevel, index);
    store.setInt(StoredProgress::Tutorial, tutorialSeen ? 1 : 0);
    scene_ = "MainScene " + levelName(index);
    if (!engine_.loadSceneNow("MainScene")) return false;
    seconds(kStep);
    return static_cast<bool>(GameManager::Instance);
}

bool ScreenWalk::level(int index) {
    if (!loadLevel(index, true)) return false;
    GameManager& gm = *GameManager::Instance;
    seconds(1.5f);
    if (gm.StartScene) shot("opening caption");
    if (!until([&] { return gm.InfoBox->gameObject().activeSelf(); }, 60.0f, "the objective panel")) return false;
    shot("objective");
    gm.InfoOK();
    seconds(0.5f);
    shot("play");

    eachActive<DirectionCheckpoint>(engine_, [&](DirectionCheckpoint& checkpoint) {
        if (checkpoint.ActionButton && !checkpoint.ActionButton->gameObject().activeSelf()) {
            show(checkpoint.ActionButton, true);
            shot("play at an action spot");
            show(checkpoint.ActionButton, false);
        }
    });
    bool drinkShown = false;
    eachActive<DirectionCheckpoint>(engine_, [&](DirectionCheckpoint& checkpoint) {
        if (checkpoint.PlayerCanvas && !drinkShown) {
            drinkShown = true;
            show(checkpoint.PlayerCanvas, true);
            shot("play drinking");
            show(checkpoint.PlayerCanvas, false);
        }
    });
    if (auto* flight = engine_.findFirstOfType<PlayerFlyingBehaviour>();
        flight && flight->FlyIn && flight->FlyIn->gameObject().activeInHierarchy()) {
        flight->f_Flying();
        seconds(0.5f);
        shot("flying");
        flight->f_FlyingOut();
        seconds(1.0f);
    }

    gm.Pause();
    shot("pause");
    if (auto* settings = engine_.findFirstOfType<SettingsPanel>()) {
        settings->Open();
        shot("settings over pause");
        settings->Close();
    }
    gm.Resume();
    gm.SkipWindow();
    shot("skip");
    gm.SkipYes();
    gm.ShowCanvas();
    show(gm.RateBox, true);
    shot("rate");
    gm.NoRate();
    show(gm.VideoNotAvailPopup, true);
    shot("no video");
    gm.NotAvilableOff();
    return true;
}

bool ScreenWalk::levelEnd(int index, bool success) {
    if (!loadLevel(index, true)) return false;
    GameManager& gm = *GameManager::Instance;
    if (!until([&] { return gm.InfoBox->gameObject().activeSelf(); }, 60.0f, "the objective panel")) return false;
    gm.InfoOK();
    seconds(0.2f);
    if (!success) {
        gm.ShowFailedBox();
        seconds(3.5f);
        shot("failure");
        return true;
    }
    TriggerScript* won = gm.getComponent<TriggerScript>();
    if (!won) return false;
    won->StayinParking();
    seconds(5.5f);
    shot("success");
    return true;
}

bool ScreenWalk::tutorial() {
    if (!loadLevel(0, false)) return false;
    GameManager& gm = *GameManager::Instance;
    const int pages = static_cast<int>(gm.TutorialPanel.size());
    for (int page = 0; page < pages; ++page) {
        if (page > 0) gm.TutorialFun(page);
        shot("tutorial page " + std::to_string(page + 1));
    }
    return true;
}

} // namespace mallard
