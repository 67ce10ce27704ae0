# Shared build settings: warnings are errors everywhere, sanitizers on request.
function(mallard_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wpedantic -Wshadow -Werror)
endfunction()

if(MALLARD_SANITIZE)
    add_compile_options(-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# Every library is instrumented for libFuzzer's coverage; only the fuzz_* executables link its driver.
if(MALLARD_FUZZ)
    add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
                        -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# mallard_module(NAME SOURCES... DEPENDS targets...): a platform module library mallard_NAME.
function(mallard_module name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_library(mallard_${name} STATIC ${ARG_SOURCES})
    target_include_directories(mallard_${name} PUBLIC ${PROJECT_SOURCE_DIR}/src)
    target_link_libraries(mallard_${name} PUBLIC ${ARG_DEPENDS})
    # Public: the headers need C++20 (coroutines, defaulted comparisons) in whatever project includes them.
    target_compile_features(mallard_${name} PUBLIC cxx_std_20)
    mallard_warnings(mallard_${name})
endfunction()

# mallard_test(NAME SOURCES... DEPENDS targets...): a GoogleTest executable registered with CTest, run in a
# temporary home with silent sound (tests/support/IsolatedHome.cpp).
function(mallard_test name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS} mallard_isolated_home mallard_test_support mallard_test_main
                                          GTest::gtest)
    mallard_warnings(${name})
    # Test names are the generators' readable names; parameter values print through each test's PrintTo.
    gtest_discover_tests(${name} WORKING_DIRECTORY ${PROJECT_SOURCE_DIR} DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES)
endfunction()

# mallard_bench(NAME SOURCES... DEPENDS targets...): a benchmark executable in build/<preset>/bench/.
function(mallard_bench name)
    cmake_parse_arguments(ARG "" "" "SOURCES;DEPENDS" ${ARGN})
    add_executable(${name} ${ARG_SOURCES})
    target_link_libraries(${name} PRIVATE ${ARG_DEPENDS})
    target_include_directories(${name} PRIVATE ${PROJECT_SOURCE_DIR}/src)
    set_target_properties(${name} PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${PROJECT_BINARY_DIR}/bench)
    mallard_warnings(${name})
endfunction()
