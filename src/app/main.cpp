#include "app/Runner.h"
#include "platform/core/Log.h"
#include "platform/io/FileReader.h"

#if MALLARD_HAS_SHELL
#include "app/layout/LayoutRun.h"
#include "app/shell/Shell.h"
#endif

#include <cstdio>

int main(int argc, char** argv) {
    // Names from the command line and from files reach the log: every line shows their control characters
    // escaped rather than sending them to the terminal.
    mallard::Log::setSink([toStderr = mallard::Log::setSink({})](mallard::LogLevel level, std::string_view line) {
        toStderr(level, mallard::printable(line));
    });
    auto parsed = mallard::parseArguments(argc, argv);
    if (const int* exitCode = std::get_if<int>(&parsed)) return *exitCode;
    const mallard::RunOptions& options = std::get<mallard::RunOptions>(parsed);
#if MALLARD_HAS_SHELL
    if (options.checkLayout) return mallard::runLayoutCheck(options);
#endif
    if (options.headless) return mallard::runHeadless(options);
#if MALLARD_HAS_SHELL
    return mallard::runWindowed(options);
#else
    std::fprintf(stderr, "mallard: this build has no desktop shell; run with --headless\n");
    return 2;
#endif
}
