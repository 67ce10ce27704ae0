#include "options/PauseOnFocusLoss.h"

#include "platform/core/Engine.h"
#include "platform/system/Application.h"
#include "platform/ui/Button.h"

using namespace mallard;

MALLARD_DEFINE_COMPONENT(PauseOnFocusLoss,
                         {.fields = {field<&PauseOnFocusLoss::pauseButton>("pauseButton").required()}});

void PauseOnFocusLoss::update() {
    const bool focused = engine().service<Application>().isFocused();
    // Once per loss: a player who comes back and resumes is not paused again until focus goes again.
    if (wasFocused_ && !focused && engine().time().timeScale > 0.0f && pauseButton && pauseButton->isClickable())
        pauseButton->click();
    wasFocused_ = focused;
}
