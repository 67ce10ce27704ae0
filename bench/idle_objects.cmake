mallard_bench(idle_objects SOURCES idle_objects.cpp CountingAllocator.cpp DEPENDS mallard_core mallard_io)
