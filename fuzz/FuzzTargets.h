#pragma once

#include <span>
#include <string_view>

namespace mallard::fuzz {

// One file reader driven with arbitrary bytes. A run returns normally when the reader behaved: it accepted the
// bytes, or refused them with error lines that name the file and fit on one line. Anything else (a wrong or
// missing error, an accepted value that is not finite) aborts with a message, so libFuzzer counts it as a crash.
struct FuzzTarget {
    std::string_view name;
    void (*run)(std::string_view bytes);
};

// Every target; the corpus of target NAME is fuzz/corpus/NAME.
std::span<const FuzzTarget> fuzzTargets();
const FuzzTarget* findFuzzTarget(std::string_view name);

} // namespace mallard::fuzz
