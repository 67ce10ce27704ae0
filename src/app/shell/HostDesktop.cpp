#include "app/shell/Host.h"

#include "app/shell/SdlUrlOpener.h"
#include "platform/core/Log.h"

#include <cstdio>
#include <cstdlib>

namespace mallard::host {

ShellSettings shellSettings() {
    // MALLARD_WINDOW=2532x1170 opens the window at that size: screenshots of other screen shapes.
    ShellSettings settings;
    if (const char* size = std::getenv("MALLARD_WINDOW")) {
        int width = 0, height = 0;
        if (std::sscanf(size, "%dx%d", &width, &height) == 2 && width > 0 && height > 0)
            settings.windowSize = {width, height};
        else
            Log::warning("MALLARD_WINDOW=\"" + std::string(size) +
                         "\" is not WIDTHxHEIGHT; the window opens at 1280x720");
    }
    return settings;
}

std::unique_ptr<UrlOpener> urlOpener() {
    return std::make_unique<SdlUrlOpener>();
}

void prepare() {}

void watch(const Engine&) {}

int runFrames(Frame frame) {
    for (;;)
        if (const std::optional<int> exitCode = frame()) return *exitCode;
}

} // namespace mallard::host
