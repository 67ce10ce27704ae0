#include "frontend/MainMenu.h"

#include "ads/AdManager.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Engine.h"
#include "platform/input/EngineInput.h"
#include "platform/store/SettingsStore.h"
#include "platform/system/Application.h"
#include "platform/ui/CanvasGroup.h"

#include <cassert>
#include <string>

using namespace mallard;

MALLARD_DEFINE_COMPONENT(
    MainMenu,
    {.fields = {field<&MainMenu::MainCanvas>("MainCanvas").required(),
                field<&MainMenu::ExitCanvas>("ExitCanvas").required(),
                field<&MainMenu::playButton>("playButton").required(),
                field<&MainMenu::LoadingAfterMenu>("LoadingAfterMenu").required(),
                field<&MainMenu::ButonClick>("ButonClick"),
                field<&MainMenu::NotAvailablePopup>("NotAvailablePopup").required()},
     .methods = {method<&MainMenu::PlayLevel>("PlayLevel"), method<&MainMenu::ShowExitCanvas>("ShowExitCanvas"),
                 method<&MainMenu::NOExit>("NOExit"), method<&MainMenu::YesExit>("YesExit"),
                 method<&MainMenu::Reset>("Reset"), method<&MainMenu::RateUS>("RateUS"),
                 method<&MainMenu::MoreGames>("MoreGames"), method<&MainMenu::Notavailablepopup>("Notavailablepopup"),
                 method<&MainMenu::ButtonClickSound>("ButtonClickSound"), method<&MainMenu::playWait>("playWait")}});

void MainMenu::start() {
    // playWait() counts scaled seconds, so a time scale left at 0 would keep the play button
    // hidden.
    engine().setTimeScale(1.0f);
}

void MainMenu::update() {
    // Held, not pressed this frame: a key still down from the level selection opens the dialog at once.
    assert(ExitCanvas && "MainMenu.ExitCanvas is required");
    // The activeSelf test keeps a held key from reopening the dialog, and repeating its click
    // sound, on every frame.
    if (engine().service<EngineInput>().key(keys::kEscape) && !ExitCanvas->gameObject().activeSelf()) ShowExitCanvas();
}

void MainMenu::PlayLevel() {
    if (AdManager* adManager = ads("PlayLevel")) adManager->GameStart();
    ButtonClickSound();
    assert(LoadingAfterMenu && "MainMenu.LoadingAfterMenu is required");
    // No scene is loaded here: activating this object is what brings up the loading screen.
    LoadingAfterMenu->setActive(true);
}

void MainMenu::ShowExitCanvas() {
    ButtonClickSound();
    assert(ExitCanvas && "MainMenu.ExitCanvas is required");
    ExitCanvas->gameObject().setActive(true);
    // The main canvas stays visible behind the dialog, so its input is switched off; NOExit()
    // switches it back on. Keep the two methods symmetric, or the menu stays blocked after the
    // dialog closes.
    setMainCanvasInteractable(false);
}

void MainMenu::NOExit() {
    ButtonClickSound();
    assert(ExitCanvas && "MainMenu.ExitCanvas is required");
    ExitCanvas->gameObject().setActive(false);
    setMainCanvasInteractable(true);
}

void MainMenu::YesExit() {
    ButtonClickSound();
    engine().service<Application>().quit();
}

// Stays in the menu, unlike CLManager::reset(), which loads a scene after the wipe.
void MainMenu::Reset() {
    ButtonClickSound();
    // Everything goes, not only progress: coins, the tutorial flag and "loading" too.
    engine().service<SettingsStore>().deleteAll();
}

void MainMenu::RateUS() {
    ButtonClickSound();
    if (AdManager* adManager = ads("RateUS")) adManager->RateUs();
}

void MainMenu::MoreGames() {
    ButtonClickSound();
    if (AdManager* adManager = ads("MoreGames")) adManager->MoreGames();
}

// Only hides the popup, and does so without a click sound.
void MainMenu::Notavailablepopup() {
    assert(NotAvailablePopup && "MainMenu.NotAvailablePopup is required");
    NotAvailablePopup->gameObject().setActive(false);
}

void MainMenu::ButtonClickSound() {
    if (auto* source = sound_.find(*this)) source->playOneShot(ButonClick, kClickVolume);
}

// Does not hide the button first, so the wait shows only if the button is inactive when the
// routine starts.
Routine MainMenu::playWait() {
    co_await wait_seconds(kPlayWaitSeconds);
    assert(playButton && "MainMenu.playButton is required");
    playButton->setActive(true);
}

// Switches the whole canvas through its CanvasGroup instead of button by button. Without a group
// the canvas keeps its state, and the exit dialog still opens and closes.
void MainMenu::setMainCanvasInteractable(bool interactable) {
    assert(MainCanvas && "MainMenu.MainCanvas is required");
    auto* group = MainCanvas->getComponent<CanvasGroup>();
    if (!group) {
        Log::error("MainMenu.MainCanvas \"" + MainCanvas->gameObject().name + "\" has no CanvasGroup to switch");
        return;
    }
    group->interactable = interactable;
}

// The operation is only the caller's name for the warning, so the log tells which button lost its
// advert or link.
AdManager* MainMenu::ads(const char* operation) const {
    AdManager* adManager = AdManager::instance.get();
    if (!adManager)
        Log::warning(std::string("MainMenu.") + operation +
                     ": no ad manager is running; its advert or link is skipped");
    return adManager;
}
