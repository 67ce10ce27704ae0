#pragma once

#include "platform/core/Service.h"

#include <string>

namespace mallard {

// The video-ad SDK: one default placement of full-screen video adverts, loaded by the SDK itself once it
// has started and again after each show.
class VideoAdSdk : public Service {
public:
    // Starts the SDK for the game's id (a caller's setting). An empty id is refused and logged.
    virtual void initialize(const std::string& gameId) = 0;
    virtual bool isInitialized() const = 0;
    // A video of the default placement is loaded and can be shown.
    virtual bool isReady() const = 0;
    // Shows the default placement's video; it stays on screen until closed. False (and logged) when not ready.
    virtual bool show() = 0;
};

} // namespace mallard
