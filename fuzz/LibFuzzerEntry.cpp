// libFuzzer's entry point for one target, chosen when the executable is built (MALLARD_FUZZ_TARGET).
#include "fuzz/FuzzTargets.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const mallard::fuzz::FuzzTarget* const target = [] {
        const auto* found = mallard::fuzz::findFuzzTarget(MALLARD_FUZZ_TARGET);
        if (!found) {
            std::fprintf(stderr, "fuzz: no target named %s\n", MALLARD_FUZZ_TARGET);
            std::abort();
        }
        return found;
    }();
    target->run({reinterpret_cast<const char*>(data), size});
    return 0;
}
