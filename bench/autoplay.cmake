# The full headless autoplay of twenty levels from a fresh store, as the shipped program runs it, on one core.
mallard_bench(autoplay SOURCES autoplay.cpp DEPENDS)
target_compile_definitions(autoplay PRIVATE MALLARD_EXECUTABLE="$<TARGET_FILE:mallard>")
add_dependencies(autoplay mallard)
