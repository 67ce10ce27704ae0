// record_keyboard_run playground|level FILE SETTINGS: writes one of the tests' keyboard runs (the playground walk,
// the won fight), so that another build's mallard --replay can check that it plays to the same state every frame
// (scripts/test does).
#include "runner/KeyboardRun.h"

#include <cstdio>
#include <string_view>

int main(int argc, char** argv) {
    const std::string_view run = argc == 4 ? argv[1] : "";
    if (run != "playground" && run != "level") {
        std::fprintf(stderr, "usage: record_keyboard_run playground|level FILE SETTINGS\n");
        return 2;
    }
    const std::string error = run == "level" ? recordLevelWin(argv[2], argv[3]) : recordKeyboardRun(argv[2], argv[3]);
    if (!error.empty()) std::fprintf(stderr, "record_keyboard_run: %s\n", error.c_str());
    return error.empty() ? 0 : 1;
}
