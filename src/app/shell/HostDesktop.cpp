#include "app/shell/Host.h"

#include "app/shell/SdlUrlOpener.h"

namespace mallard::host {

ShellSettings shellSettings() {
    return {};
}

std::unique_ptr<UrlOpener> urlOpener() {
    return std::make_unique<SdlUrlOpener>();
}

std::unique_ptr<Vibrator> vibrator() {
    return nullptr;
}

void prepare() {}

void watch(const Engine&) {}

int runFrames(Frame frame) {
    for (;;)
        if (const std::optional<int> exitCode = frame()) return *exitCode;
}

} // namespace mallard::host
