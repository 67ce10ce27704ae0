/*
 * Starts SDL, then SDL_ttf, and shuts them down in reverse; ok_ turns true only once both have
 * started.
 */
#include "app/shell/SdlSession.h"

#include "platform/core/Log.h"

#include <SDL.h>
#include <SDL_ttf.h>

namespace mallard {

SdlSession::SdlSession() {
    // The hints come before SDL_Init so that they are in place when the subsystems start.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_JOYSTICK_ALLOW_BACKGROUND_EVENTS, "1");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) {
        Log::error(std::string("SDL cannot start: ") + SDL_GetError());
        return;
    }
    ttf_ = TTF_Init() == 0;
    if (!ttf_) {
        Log::error(std::string("SDL_ttf cannot start: ") + TTF_GetError());
        return;
    }
    ok_ = true;
}

SdlSession::~SdlSession() {
    if (ttf_) TTF_Quit();
    SDL_Quit();
}

} // namespace mallard
