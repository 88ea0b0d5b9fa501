# Test programs and benchmarks: one of each per library.

include(GoogleTest)

# These would define macros that differ from folder to folder, which rules out a shared precompiled header.
set_property(TARGET Qt6::Network PROPERTY INTERFACE_COMPILE_DEFINITIONS "")
set_property(TARGET Qt6::Test PROPERTY INTERFACE_COMPILE_DEFINITIONS QT_TESTLIB_LIB)

omnivar_precompiled_header(pch_tests
    HEADERS ${OMNIVAR_WIDGET_HEADERS} <QTest> <gmock/gmock.h> <gtest/gtest.h>
    USES Qt6::Widgets Qt6::Test GTest::gmock)

# Under the sanitizers every test runs with the leak suppressions of system libraries; OMNIVAR_TEST_PROPERTIES goes
# into the properties of each test program's tests.
# A test program's run at scale factor 2 is one process for all of its tests. Under the sanitizers a program with
# long random walks outlasts the time limit that way, so there the run is split into OMNIVAR_SCALED_PARTS parts,
# each a test of its own; together they run every test of the program, as the one run does.
set(OMNIVAR_TEST_ENVIRONMENT)
set(OMNIVAR_SCALED_PARTS 1)
if(OMNIVAR_SANITIZE)
    set(OMNIVAR_TEST_ENVIRONMENT "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/cmake/lsan.supp")
    set(OMNIVAR_TEST_PROPERTIES ENVIRONMENT "${OMNIVAR_TEST_ENVIRONMENT}")
    set(OMNIVAR_SCALED_PARTS 4)
endif()

# omnivar_tests(<library> [SCALED] [USES <further libraries>...]) makes the program <library>_tests.
# The CTest label is the name of the folder directly below tests/. SCALED runs it at scale factor 2 as well, as
# the tests of a library with windows are anyway.
function(omnivar_tests library)
    cmake_parse_arguments(ARG "SCALED" "" "USES" ${ARGN})
    set(target ${library}_tests)
    add_executable(${target})
    omnivar_take_sources(${target})
    target_link_libraries(${target} PRIVATE test_main $<TARGET_NAME_IF_EXISTS:${library}> ${ARG_USES})
    omnivar_use_precompiled_header(${target} pch_tests)

    file(RELATIVE_PATH folder ${PROJECT_SOURCE_DIR}/tests ${CMAKE_CURRENT_SOURCE_DIR})
    string(REGEX REPLACE "/.*" "" label ${folder})
    gtest_discover_tests(${target} TEST_PREFIX ${library}. DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60
        NO_PRETTY_VALUES PROPERTIES LABELS ${label} TIMEOUT 600 ${OMNIVAR_TEST_PROPERTIES})

    # A library with windows is tested once more, whole, on a screen of 1280x800 at scale factor 2: its layout
    # checks must hold there as well.
    set(widgets OFF)
    if(TARGET ${library})
        get_target_property(widgets ${library} OMNIVAR_WIDGETS)
    endif()
    if(widgets OR ARG_SCALED)
        math(EXPR last "${OMNIVAR_SCALED_PARTS} - 1")
        foreach(index RANGE ${last})
            # GoogleTest's shards: part k of n runs the tests whose place in the program is k - 1 modulo n.
            set(name ${library}.at_scale_factor_2)
            set(environment "OMNIVAR_TEST_SCALE=2")
            if(OMNIVAR_SCALED_PARTS GREATER 1)
                math(EXPR part "${index} + 1")
                string(APPEND name ".part_${part}_of_${OMNIVAR_SCALED_PARTS}")
                list(APPEND environment "GTEST_TOTAL_SHARDS=${OMNIVAR_SCALED_PARTS}" "GTEST_SHARD_INDEX=${index}")
            endif()
            add_test(NAME ${name} COMMAND ${target})
            set_tests_properties(${name} PROPERTIES ENVIRONMENT "${environment};${OMNIVAR_TEST_ENVIRONMENT}"
                LABELS "${label};scale2" TIMEOUT 1200)
        endforeach()
    endif()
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
