#include "frontend/LoadingBeforeMenu.h"

#include "frontend/MenuManager.h"
#include "platform/core/Engine.h"
#include "platform/core/Needed.h"

#include <cassert>

using namespace mallard;

MALLARD_DEFINE_COMPONENT(LoadingBeforeMenu,
                         {.fields = {field<&LoadingBeforeMenu::loadingBar>("loadingBar").required()}});

void LoadingBeforeMenu::start() {
    startRoutine(boot());
}

Routine LoadingBeforeMenu::boot() {
    // Every wait of the menu counts scaled time; a paused level must not freeze it.
    engine().setTimeScale(1.0f);
    co_await wait_seconds(kBootSeconds);
    assert(loadingBar && "LoadingBeforeMenu.loadingBar is required");
    // Exactly full: nothing in the game writes the bar, so a bar a hair short is a bar the scene never filled.
    if (loadingBar->fillAmount() != 1.0f) {
        Log::info("Load incomplete");
        co_return;
    }
    if (auto* menuSwitch = need<MenuManager>(*this, "the menu is never switched on")) menuSwitch->setEnabled(true);
    setEnabled(false);
}
