#include "app/shell/SdlUrlOpener.h"

#include "platform/core/Log.h"

#include <SDL.h>

namespace mallard {

bool SdlUrlOpener::launch(const std::string& url) {
    // On Linux SDL reports success once the opener is started, not once the link is open.
    if (SDL_OpenURL(url.c_str()) == 0) return true;
    Log::error("cannot open " + url + ": " + SDL_GetError());
    return false;
}

} // namespace mallard
