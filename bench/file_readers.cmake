mallard_bench(file_readers SOURCES file_readers.cpp DEPENDS mallard_platform)
