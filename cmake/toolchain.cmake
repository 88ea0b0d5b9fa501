# Compiler and linker settings that hold for every target.

set(CMAKE_CXX_STANDARD 20)
set(CMAKE_CXX_STANDARD_REQUIRED ON)
set(CMAKE_CXX_EXTENSIONS OFF)
set(CMAKE_POSITION_INDEPENDENT_CODE ON)
set(CMAKE_EXPORT_COMPILE_COMMANDS ON)
set(CMAKE_LINK_DEPENDS_NO_SHARED ON)
set(CMAKE_RUNTIME_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/bin)
set(CMAKE_LIBRARY_OUTPUT_DIRECTORY ${CMAKE_BINARY_DIR}/lib)
set(CMAKE_INSTALL_RPATH "$ORIGIN;$ORIGIN/../${CMAKE_INSTALL_LIBDIR}/omnivar")

if(NOT CMAKE_BUILD_TYPE)
    add_compile_options(${OMNIVAR_OPTIMISATION})
endif()

# Designated initialisers leave fields at their defaults on purpose. The last three warnings
# misfire inside the standard library and Qt when GCC 12 optimises.
add_compile_options(-Wall -Wextra -Werror -Wno-missing-field-initializers
    "$<$<CXX_COMPILER_ID:GNU>:-Wno-maybe-uninitialized;-Wno-restrict;-Wno-array-bounds>")
# Results must not depend on whether the processor fuses a multiplication with an addition.
add_compile_options(-ffp-contract=off -fPIC -fno-semantic-interposition -fvisibility-inlines-hidden)
add_compile_definitions(QT_NO_KEYWORDS _GLIBCXX_ASSERTIONS)

if(OMNIVAR_SANITIZE)
    add_compile_options(-g1 -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer)
    add_link_options(-fsanitize=address,undefined)
endif()

# Every library is instrumented for the fuzzer; the shared sanitizer runtime lets the libraries link
# without undefined symbols. Sized deallocation is on, as in the regular build, where the compiler offers it
# by default.
if(OMNIVAR_FUZZ)
    add_compile_options(-g -fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined
        -fsized-deallocation -fno-omit-frame-pointer "SHELL:-include ${PROJECT_SOURCE_DIR}/fuzz/clang_compat.h")
    execute_process(COMMAND ${CMAKE_CXX_COMPILER} -print-runtime-dir OUTPUT_VARIABLE runtime_dir
        OUTPUT_STRIP_TRAILING_WHITESPACE)
    add_link_options(-shared-libsan -fsanitize=address,undefined LINKER:-rpath,${runtime_dir})
endif()

# Errors carry the compile date and time of the file that raises them, so the compile stamp macros are not
# among the sloppinesses: a cached object would bring back the stamp of an earlier compile.
find_program(CCACHE_PROGRAM ccache)
if(CCACHE_PROGRAM)
    set(CMAKE_CXX_COMPILER_LAUNCHER
        env CCACHE_SLOPPINESS=pch_defines,include_file_mtime,include_file_ctime CCACHE_DEPEND=1
        ${CCACHE_PROGRAM})
endif()

find_program(MOLD_PROGRAM mold)
if(MOLD_PROGRAM)
    add_link_options(-fuse-ld=mold)
endif()
