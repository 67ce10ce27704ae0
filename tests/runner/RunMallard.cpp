/*
 * Runs the built executable through the shell and gives back its output and exit code.
 */
#include "runner/RunMallard.h"

#include <array>
#include <cstdio>
#include <memory>
#include <sys/wait.h>

namespace mallard::test {

ProgramRun runMallard(const std::string& args, const std::string& env) {
    const std::string command = "env " + env + " " + MALLARD_EXECUTABLE + " " + args + " 2>&1";
    std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
    std::string out;
    std::array<char, 256> buffer{};
    while (fgets(buffer.data(), buffer.size(), pipe.get()))
        out += buffer.data();
    // Released from the pointer first, so that its deleter does not close the pipe again.
    const int status = pclose(pipe.release());
    return {WEXITSTATUS(status), out};
}

} // namespace mallard::test
