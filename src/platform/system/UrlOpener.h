#pragma once

#include "platform/core/Service.h"

#include <string>
#include <string_view>

namespace mallard {

// Opens store and web links outside the game. Only "market://" and "https://" links are accepted: anything
// else (other schemes, control characters, spaces, nothing after the scheme) is refused with a log line.
// A platform provides launch(); the shell hands the link to the system's opener without a shell.
class UrlOpener : public Service {
public:
    // True when the link was accepted and handed to the platform.
    bool open(std::string_view url);
    static bool isAllowed(std::string_view url);

protected:
    // Hands an accepted link to the platform. False (and logged by the implementation) when that failed.
    virtual bool launch(const std::string& url) = 0;
};

} // namespace mallard
