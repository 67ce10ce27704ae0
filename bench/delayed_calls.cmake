mallard_bench(delayed_calls SOURCES delayed_calls.cpp DEPENDS mallard_core)
