#pragma once

#include <cstdint>

// Linking bench/CountingAllocator.cpp into a benchmark replaces the global operator new, so that it can show how
// many heap allocations a stretch of work made: read the count before and after.
namespace bench {

uint64_t allocationCount();

} // namespace bench
