// record_keyboard_run FILE SETTINGS: writes the keyboard run of the tests' replays, so that another build's
// mallard --replay can check that it plays to the same state every frame (scripts/test does).
#include "runner/KeyboardRun.h"

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: record_keyboard_run FILE SETTINGS\n");
        return 2;
    }
    const std::string error = recordKeyboardRun(argv[1], argv[2]);
    if (!error.empty()) std::fprintf(stderr, "record_keyboard_run: %s\n", error.c_str());
    return error.empty() ? 0 : 1;
}
