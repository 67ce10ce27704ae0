mallard_bench(store_write SOURCES store_write.cpp DEPENDS mallard_store)
