#include "app/shell/Host.h"

namespace mallard::host {

ShellSettings shellSettings() {
    return {};
}

void prepare() {}

void watch(const Engine&) {}

int runFrames(Frame frame) {
    for (;;)
        if (const std::optional<int> exitCode = frame()) return *exitCode;
}

} // namespace mallard::host
