# Test programs and benchmarks: one of each per library.

include(GoogleTest)

# These would define macros that differ from folder to folder, which rules out a shared precompiled header.
set_property(TARGET Qt6::Network PROPERTY INTERFACE_COMPILE_DEFINITIONS "")
set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)

omnivar_precompiled_header(pch_tests
    HEADERS ${OMNIVAR_WIDGET_HEADERS} <QTest> <gmock/gmock.h> <gtest/gtest.h>
    USES Qt6::Widgets Qt6::Test GTest::gmock)

# omnivar_tests(<library> [USES <further libraries>...]) makes the program <library>_tests.
# The CTest label is the name of the folder directly below tests/.
function(omnivar_tests library)
    cmake_parse_arguments(ARG "" "" "USES" ${ARGN})
    set(target ${library}_tests)
    add_executable(${target})
    omnivar_take_sources(${target})
    target_link_libraries(${target} PRIVATE test_main $<TARGET_NAME_IF_EXISTS:${library}> ${ARG_USES})
    omnivar_use_precompiled_header(${target} pch_tests)

    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX REPLACE "/.*" "" label ${folder})
    gtest_discover_tests(${target} TEST_PREFIX ${library}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        NO_PRETTY_VALUES PROPERTIES LABELS ${label} TIMEOUT 600)
endfunction()

add_custom_target(benchmarks)

# omnivar_bench(<library> [USES <further libraries>...]) makes the program <library>_bench.
function(omnivar_bench library)
    cmake_parse_arguments(ARG "" "" "USES" ${ARGN})
    set(target ${library}_bench)
    add_executable(${target} EXCLUDE_FROM_ALL)
    omnivar_take_sources(${target})
    target_link_libraries(${target} PRIVATE bench_main $<TARGET_NAME_IF_EXISTS:${library}> ${ARG_USES})
    omnivar_use_precompiled_header(${target} pch_widgets)
    add_dependencies(benchmarks ${target})
endfunction()
