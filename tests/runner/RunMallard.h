#pragma once

#include <string>

namespace mallard::test {

struct ProgramRun {
    int code;
    std::string out; // standard output and error
};

// Runs the built executable with arguments, its environment changed as env(1) would (`-u NAME`, `NAME=value`).
ProgramRun runMallard(const std::string& args, const std::string& env = "");

} // namespace mallard::test
