#pragma once

#include "platform/system/UrlOpener.h"

namespace mallard {

// Hands accepted links to the desktop's opener through SDL_OpenURL, which starts the opener program directly
// (no shell, so a link cannot run commands).
class SdlUrlOpener final : public UrlOpener {
protected:
    bool launch(const std::string& url) override;
};

} // namespace mallard
