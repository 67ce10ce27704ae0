# The arena: N walking character controllers among walls and N triggers, frame time per engine tick.
mallard_bench(arena SOURCES arena.cpp CountingAllocator.cpp DEPENDS mallard_physics)
